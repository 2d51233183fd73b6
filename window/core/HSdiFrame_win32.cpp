#include "window/core/HSdiFrame.h"

#include "window/controls/HToolBar.h"
#include "window/core/HFrameBars.h"
#include "window/core/HStatusBar.h"

HSdiFrame::HSdiFrame() : HMainWindow(false) {}

HWindow* HSdiFrame::content() const {
  HWindow* toolBar = frameBars_ ? frameBars_->toolBar() : nullptr;
  HWindow* statusBar = frameBars_ ? frameBars_->statusBar() : nullptr;
  HWindow* found = nullptr;
  for (int i = 0; i < children().count(); ++i) {
    HWindow* child = children().at(i);
    if (child == toolBar || child == statusBar) continue;
    if (found) return nullptr;
    found = child;
  }
  return found;
}

void HSdiFrame::notifySized() {
  HMainWindow::notifySized();
  const HRect& area = client();
  HToolBar* toolBar = frameBars_ ? frameBars_->toolBar() : nullptr;
  HStatusBar* statusBar = frameBars_ ? frameBars_->statusBar() : nullptr;
  int toolBarHeight = toolBar ? toolBar->height() : 0;
  int statusBarHeight = statusBar ? statusBar->height() : 0;
  if (toolBar) toolBar->move(area.x, area.y, area.cx, toolBarHeight);
  if (statusBar) statusBar->move(area.x, area.y + area.cy - statusBarHeight, area.cx, statusBarHeight);
  if (HWindow* window = content()) {
    window->move(area.x, area.y + toolBarHeight, area.cx, area.cy - toolBarHeight - statusBarHeight);
  }
}

void HSdiFrame::activated() {
  HMainWindow::activated();
  if (HWindow* window = content()) window->setFocus();
}
