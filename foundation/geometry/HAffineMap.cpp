/*
 * Builds affine maps from matched points and applies them to integer coordinates. Both builders
 * work on differences, from the first point or from the mean, in which the translation cancels
 * out; e and f are then chosen so that this reference point lands on its counterpart.
 */
#include "foundation/geometry/HAffineMap.h"

#include "foundation/geometry/coordinates.h"

HAffineMap HAffineMap::fromThreePoints(const HPoint source[3], const HPoint target[3]) {
  // Widened to double before subtracting, so distant points cannot overflow int.
  double s1x = static_cast<double>(source[1].x) - source[0].x, s1y = static_cast<double>(source[1].y) - source[0].y;
  double s2x = static_cast<double>(source[2].x) - source[0].x, s2y = static_cast<double>(source[2].y) - source[0].y;
  double t1x = static_cast<double>(target[1].x) - target[0].x, t1y = static_cast<double>(target[1].y) - target[0].y;
  double t2x = static_cast<double>(target[2].x) - target[0].x, t2y = static_cast<double>(target[2].y) - target[0].y;
  // Cramer's rule for two equations per output coordinate. Sources (0,0), (1,0), (0,1) onto (5,5),
  // (7,5), (5,8) give det -1, a = 2, b = c = 0, d = 3, e = f = 5.
  double det = s1y * s2x - s2y * s1x;
  if (det == 0) return HAffineMap();
  HAffineMap map;
  map.a = (s1y * t2x - t1x * s2y) / det;
  map.b = (t1x * s2x - t2x * s1x) / det;
  map.c = (s1y * t2y - t1y * s2y) / det;
  map.d = (t1y * s2x - t2y * s1x) / det;
  map.e = target[0].x - map.a * source[0].x - map.b * source[0].y;
  map.f = target[0].y - map.c * source[0].x - map.d * source[0].y;
  return map;
}

HAffineMap HAffineMap::fitSimilarity(const HVector* source, int sourceCount, const HVector* target, int targetCount) {
  if (!source || !target || sourceCount != targetCount || sourceCount <= 0) return HAffineMap();
  int n = sourceCount;
  HVector sourceMean, targetMean;
  for (int i = 0; i < n; ++i) {
    sourceMean.x += source[i].x;
    sourceMean.y += source[i].y;
    targetMean.x += target[i].x;
    targetMean.y += target[i].y;
  }
  sourceMean.x /= n;
  sourceMean.y /= n;
  targetMean.x /= n;
  targetMean.y /= n;
  double p = 0, q = 0;
  int used = 0;
  for (int i = 0; i < n; ++i) {
    double sx = source[i].x - sourceMean.x, sy = source[i].y - sourceMean.y;
    double tx = target[i].x - targetMean.x, ty = target[i].y - targetMean.y;
    double length2 = sx * sx + sy * sy;
    if (length2 == 0) continue;
    // p is scale times cosine and q scale times sine, averaged with equal weight per point. An
    // offset (2,0) going to (0,4) adds p = 0 and q = 8/4 = 2, a quarter turn at double size.
    p += (tx * sx + ty * sy) / length2;
    q += (ty * sx - tx * sy) / length2;
    ++used;
  }
  HAffineMap map;
  if (used > 0) {
    map.a = map.d = p / used;
    map.c = q / used;
    map.b = -q / used;
  }
  // Makes the source mean map exactly onto the target mean, up to rounding.
  map.e = targetMean.x - map.a * sourceMean.x - map.b * sourceMean.y;
  map.f = targetMean.y - map.c * sourceMean.x - map.d * sourceMean.y;
  return map;
}

void HAffineMap::apply(int x, int y, int& outX, int& outY) const {
  outX = toCoordinate(a * x + b * y + e);
  outY = toCoordinate(c * x + d * y + f);
}
