/*
 * Paints a two-colour bar whose split is a whole pixel position from filledWidth. setFraction and
 * paint share that function, so a new fraction asks for a repaint only when it moves the split.
 */
#include "window/controls/HProgressBar.h"

#include "window/core/HAppSettings.h"
#include "window/core/HApplication.h"
#include "window/core/HCanvas.h"

namespace {
constexpr int kBarX = 20;
constexpr int kBarY = 70;
constexpr int kBarWidth = 340;
constexpr int kBarHeight = 30;

// The application's settings decide the colour; without an application or settings the system
// colour is used.
HColor settingsColour(HAppSettings::SystemColour which, int systemIndex) {
  HApplication* application = currentApplication();
  if (application && application->settings()) return application->settings()->colour(which);
  return HColor::fromColorRef(GetSysColor(systemIndex));
}
}  // namespace

HProgressBar::HProgressBar(HWindow* parent, int border)
    : HChildWindow(parent, kBarX, kBarY, kBarWidth, kBarHeight, border) {}

// Clamps to 0..clientWidth before the cast, since converting an out-of-range double to int is
// undefined. A width of 340 at 0.333 gives 113.22, so 113.
int HProgressBar::filledWidth(int clientWidth, double fraction) {
  double filled = clientWidth * fraction;
  if (!(filled > 0)) return 0;  // also a NaN fraction
  if (filled >= clientWidth) return clientWidth;
  return static_cast<int>(filled);
}

void HProgressBar::setFraction(double fraction) {
  int width = client().cx;
  // At width 100, a step from 0.501 to 0.509 stays at 50 pixels and paints nothing.
  bool visibleChange = filledWidth(width, fraction_) != filledWidth(width, fraction);
  // Stored even without a repaint, so small steps still add up.
  fraction_ = fraction;
  if (visibleChange) invalidate();
}

void HProgressBar::paint(HCanvas& canvas) {
  int width = client().cx;
  int height = client().cy;
  int filled = filledWidth(width, fraction_);
  HColor window = settingsColour(HAppSettings::kWindow, COLOR_WINDOW);
  HColor highlight = settingsColour(HAppSettings::kHighlight, COLOR_HIGHLIGHT);
  // The window colour starts where the highlight ends, so a bar that
  // shrinks leaves no column of the old highlight behind.
  canvas.fillRect(filled, 0, width + 1, height + 1, &window);
  if (filled > 0) canvas.fillRect(0, 0, filled, height + 1, &highlight);
}
