/*
 * Spreads items at equal angle steps, which each call of arrange works out afresh from the two
 * stored angles.
 */
#include "window/forms/HCircleLayout.h"

#include <cmath>

namespace {
constexpr double kFullTurn = 6.283185307179586;

bool sameAngle(double a, double b) { return std::fabs(a - b) < 1e-9; }
}  // namespace

void HCircleLayout::arrange(int centreX, int centreY, int radius) {
  bounds = HRect(centreX - radius, centreY - radius, 2 * radius, 2 * radius);
  int n = items_.count();
  if (n == 0) return;
  double span = end_ - start_;
  bool fullTurn = sameAngle(span, 0) || sameAngle(span, kFullTurn) || sameAngle(span, -kFullTurn);
  for (int k = 0; k < n; ++k) {
    double angle = start_;
    if (fullTurn) {
      // Dividing by n keeps the last item off the first: four items stand a quarter turn apart.
      angle = start_ + k * kFullTurn / n;
    } else if (n > 1) {
      // Dividing by n - 1 uses both ends: three items over half a turn stand at 0, 90 and 180
      // degrees from the start. A single item stays at the start.
      angle = start_ + k * span / (n - 1);
    }
    // Screen y grows downwards, so the sine is subtracted to make angles run counter-clockwise.
    centreOn(items_.at(k), centreX + static_cast<int>(radius * std::cos(angle)),
             centreY - static_cast<int>(radius * std::sin(angle)));
  }
}
