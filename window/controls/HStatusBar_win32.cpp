/*
 * Puts a progress bar at the left of a child of the main window and a label in the space that
 * remains. The constructor sizes the progress bar from the standard cell, and notifySized places
 * both children again from the client area.
 */
#include "window/core/HStatusBar.h"

#include "window/controls/HLabel.h"
#include "window/controls/HProgressBar.h"
#include "window/core/HApplication.h"
#include "window/core/HTitledWindow.h"
#include "window/core/busyPump.h"
#include "window/core/screenMetrics.h"

namespace {
constexpr int kProgressCells = 15;
constexpr int kLabelGap = 4;
constexpr std::uint32_t kLabelStyle = 17;

HWindow* applicationMainWindow() {
  HApplication* application = currentApplication();
  return application ? application->mainWindow() : nullptr;
}
}  // namespace

HStatusBar::HStatusBar() : HChildWindow(applicationMainWindow(), 0, 0, 0, 0, 0) {
  progressBar_ = new HProgressBar(this, 0);
  label_ = new HLabel(this, kLabelStyle, nullptr, 0, 0, 0, 0);
  const HSize& cell = standardCellSize();
  progressBar_->resize(kProgressCells * cell.cx, cell.cy);
  resize(client().cx, progressBar_->height());
}

void HStatusBar::notifySized() {
  HChildWindow::notifySized();
  const HRect& area = client();
  progressBar_->move(area.x, area.y, progressBar_->width(), area.cy);
  int labelX = progressBar_->x() + progressBar_->width() + kLabelGap;
  // With a client area 400 wide starting at 0 and a progress bar of 120, the label starts at 124
  // and is 276 wide, ending at the right edge.
  label_->move(labelX, area.y, area.cx - progressBar_->width() - kLabelGap, area.cy);
}

void HStatusBar::setText(const char* text) {
  label_->setText(text);
  // Waiting messages are handled before this returns, so the new text can be painted while the
  // caller is busy.
  processPendingMessages();
}
