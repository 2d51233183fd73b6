/*
 * Owns the frame's menu, tool bar and status bar, and divides the window's area between the last
 * two and the content. The tool bar and status bar can be deleted through destroyBars() or from
 * elsewhere; in the second case their destruction message clears the pointer. The other methods
 * therefore test both pointers before use.
 */
#include "window/core/HFrameBars.h"

#include "foundation/notify/HNotifyMessage.h"
#include "window/core/HMenu.h"
#include "window/core/HStatusBar.h"
#include "window/views/panels/HToolBar.h"

HFrameBars::HFrameBars()
    : menuBar_(new HMenu),
      toolBar_(new HToolBar),
      statusBar_(new HStatusBar),
      toolBarNotifier_(toolBar_),
      statusBarNotifier_(statusBar_) {
  toolBarNotifier_->link(this);
  statusBarNotifier_->link(this);
}

HFrameBars::~HFrameBars() { delete menuBar_; }

void HFrameBars::showBars() {
  if (toolBar_) toolBar_->show();
  if (statusBar_) statusBar_->show();
}

void HFrameBars::hideBars() {
  if (toolBar_) toolBar_->hide();
  if (statusBar_) statusBar_->hide();
}

void HFrameBars::destroyBars() {
  // Cleared first: a second call, or the destructor, finds nothing to free.
  HToolBar* toolBar = toolBar_;
  HStatusBar* statusBar = statusBar_;
  toolBar_ = nullptr;
  statusBar_ = nullptr;
  delete toolBar;
  delete statusBar;
}

// A missing bar takes no height. In an area at y 0 with height 600, a tool bar of 30 and a status
// bar of 20 put the status bar at y 580 and leave a rectangle at y 30 with height 550.
HRect HFrameBars::placeBars(const HRect& area) {
  int top = toolBar_ ? toolBar_->height() : 0;
  int bottom = statusBar_ ? statusBar_->height() : 0;
  if (toolBar_) toolBar_->move(area.x, area.y, area.cx, top);
  if (statusBar_) statusBar_->move(area.x, area.y + area.cy - bottom, area.cx, bottom);
  return HRect(area.x, area.y + top, area.cx, area.cy - top - bottom);
}

// Null is ruled out first, as it would otherwise match a bar pointer that has been cleared.
bool HFrameBars::isBar(const HWindow* window) const { return window && (window == toolBar_ || window == statusBar_); }

int HFrameBars::handleMessage(HMessage* message) {
  if (message->type != kNotifyMessageType) return 0;
  HNotifyMessage* notify = static_cast<HNotifyMessage*>(message);
  if (notify->code != kNotifyDestroyed) return 0;
  // The main window is deleting its children: the bar is gone.
  if (notify->sender == toolBarNotifier_) toolBar_ = nullptr;
  if (notify->sender == statusBarNotifier_) statusBar_ = nullptr;
  return 0;
}
