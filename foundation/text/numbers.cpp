/*
 * Rounds through floor: 1.25 with n = 1 scales to 12.5 and gives 1.3.
 */
#include "foundation/text/numbers.h"

#include <cmath>

double roundTo(double x, int n) {
  double scale = 1.0;
  for (int i = 0; i < n; ++i) scale *= 10.0;
  double scaled = x * scale;
  double whole = std::floor(scaled);
  return scaled - whole >= 0.5 ? (whole + 1.0) / scale : whole / scale;
}
