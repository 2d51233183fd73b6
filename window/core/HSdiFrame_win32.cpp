/*
 * Lays out a frame around a single content window: the bars are placed first, and the content gets
 * the rectangle they leave. Activation passes the focus on to the content.
 */
#include "window/core/HSdiFrame.h"

#include "window/core/HFrameBars.h"

HSdiFrame::HSdiFrame() : HMainWindow(false) {}

HWindow* HSdiFrame::content() const {
  HWindow* found = nullptr;
  for (int i = 0; i < children().count(); ++i) {
    HWindow* child = children().at(i);
    if (frameBars_ && frameBars_->isBar(child)) continue;
    // A second candidate makes the choice ambiguous, so neither is resized or focused.
    if (found) return nullptr;
    found = child;
  }
  return found;
}

void HSdiFrame::notifySized() {
  HMainWindow::notifySized();
  HRect room = frameBars_ ? frameBars_->placeBars(client()) : client();
  if (HWindow* window = content()) window->move(room.x, room.y, room.cx, room.cy);
}

void HSdiFrame::activated() {
  HMainWindow::activated();
  if (HWindow* window = content()) window->setFocus();
}
