#pragma once

#include "foundation/geometry/HPoint.h"
#include "foundation/geometry/HVector.h"

// A two-dimensional affine map: (x, y) goes to (a x + b y + e, c x + d y + f).
class HAffineMap {
 public:
  HAffineMap() = default;
  HAffineMap(double a, double b, double c, double d, double e, double f) : a(a), b(b), c(c), d(d), e(e), f(f) {}

  // The map that takes the three source points onto the three target
  // points. Collinear source points determine no map: the identity.
  static HAffineMap fromThreePoints(const HPoint source[3], const HPoint target[3]);
  // The rotation and scale, with the translation of the means, that best fits
  // the source points onto the targets. Missing lists, lists of different
  // counts and empty lists give the identity. Source points at the source
  // mean carry no direction and are left out of the fit; when that leaves
  // none (a single point) the map only translates.
  static HAffineMap fitSimilarity(const HVector* source, int sourceCount, const HVector* target, int targetCount);

  // Truncated to device units.
  void apply(int x, int y, int& outX, int& outY) const;

  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double e = 0;
  double f = 0;
};
