/*
 * Lets the base row panel lay out first and then adjusts its result; the growth is added to the
 * current size, so without a fresh size from the base call the bar would grow on every relayout.
 */
#include "window/views/panels/HToolBar.h"

#include "window/core/HApplication.h"
#include "window/core/HTitledWindow.h"

namespace {
constexpr int kRowOffset = 2;
constexpr int kGrowth = 3;

HWindow* applicationMainWindow() {
  HApplication* application = currentApplication();
  return application ? application->mainWindow() : nullptr;
}
}  // namespace

HToolBar::HToolBar() : HRowPanel(applicationMainWindow(), 0) {}

void HToolBar::relayout() {
  HRowPanel::relayout();
  resize(width() + kGrowth, height() + kGrowth);
  rowLayout().moveTo(kRowOffset, kRowOffset);
}
