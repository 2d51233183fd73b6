#include "foundation/geometry/HArc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/geometry/HVector.h"
#include "foundation/geometry/coordinates.h"
#include "foundation/math/numbers.h"

namespace {
// Stands in for a radius value of 0, so that the circle stays finite.
constexpr double kSmallestRadius = 0.00001;

// Counter-clockwise on the screen from the upper right: 0 upper right,
// 1 upper left, 2 lower left, 3 lower right.
int quadrant(const HPoint& q, const HPoint& c) {
  if (q.y < c.y) return q.x > c.x ? 0 : 1;
  return q.x <= c.x ? 2 : 3;
}

// In the upper quadrants the arc runs to smaller x, in the lower ones to
// larger x.
bool upper(int quadrantNumber) { return quadrantNumber % 4 < 2; }

bool isAfterStart(const HPoint& p, const HPoint& start, int startQuadrant) {
  return upper(startQuadrant) ? p.x <= start.x : p.x >= start.x;
}

bool isBeforeEnd(const HPoint& p, const HPoint& end, int endQuadrant) {
  return upper(endQuadrant) ? p.x >= end.x : p.x <= end.x;
}

int clampToInt(std::int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int>(value);
}
}  // namespace

HArrowHead::HArrowHead(const HPoint& direction, const HPoint& tip, int size) {
  std::int64_t s = size;
  std::int64_t w = std::max<std::int64_t>(2 * s, 5);
  std::int64_t l = s < 5 ? 4 * w : s <= 8 ? 2 * w : s <= 12 ? w : 2 * w / 3;
  std::int64_t dy = std::int64_t{tip.y} - direction.y;
  std::int64_t dx = std::int64_t{direction.x} - tip.x;
  std::int64_t n = static_cast<std::int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
  if (n == 0) n = 1;
  addPoint(HPoint(clampToInt(-s * dx / n), clampToInt(s * dy / n)));
  addPoint(HPoint(clampToInt((dy * w + l * dx) / n), clampToInt((dx * w - dy * l) / n)));
  addPoint(HPoint(clampToInt((-dy * w + l * dx) / n), clampToInt((-dx * w - dy * l) / n)));
  offset(tip.x, tip.y);
}

void HArc::setPoints(int startX, int startY, int endX, int endY, int r) {
  start = HPoint(startX, startY);
  end = HPoint(endX, endY);
  radiusValue = r;
  HVector v{static_cast<double>(endX) - startX, static_cast<double>(endY) - startY};
  double chord2 = v.x * v.x + v.y * v.y;
  if (chord2 == 0) {
    centre = start;
    return;
  }
  double f = r == 0 ? kSmallestRadius : r;
  double g = 4 * f * f / chord2;
  double k;
  double circleRadius;
  if (g >= 1) {
    k = std::sqrt(g - 1);
    circleRadius = r;
  } else {
    k = std::sqrt(1 / g - 1);
    circleRadius = chord2 / (4 * f);  // truncated below
  }
  HVector normal{-v.y, v.x};
  double sideSign = ((r >= 0 && g >= 1) || (r < 0 && g < 1)) ? 1 : -1;
  centre = HPoint(toCoordinate(startX + (v.x + sideSign * k * normal.x) / 2),
                  toCoordinate(startY + (v.y + sideSign * k * normal.y) / 2));
  radius = toCoordinate(std::fabs(circleRadius));
}

HRect HArc::bounds() const {
  // Edges of a huge circle are formed in 64 bits and then held to the
  // coordinate range.
  std::int64_t cx = centre.x, cy = centre.y, r = radius;
  std::int64_t xs[4] = {start.x, end.x}, ys[4] = {start.y, end.y};
  int nx = 2, ny = 2;
  if (cy < start.y) {
    if (cy >= end.y) {
      xs[nx++] = cx + r;
    } else if (end.x < start.x) {
      xs[nx++] = cx + r;
      xs[nx++] = cx - r;
    }
  } else {
    if (end.y >= cy) {
      xs[nx++] = cx - r;
    } else if (start.x < end.x) {
      xs[nx++] = cx - r;
      xs[nx++] = cx + r;
    }
  }
  if (cx < start.x) {
    if (end.x < cx) {
      ys[ny++] = cy - r;
    } else if (end.y >= start.y) {
      ys[ny++] = cy - r;
      ys[ny++] = cy + r;
    }
  } else {
    if (cx < end.x) {
      ys[ny++] = cy + r;
    } else if (start.y >= end.y) {
      ys[ny++] = cy + r;
      ys[ny++] = cy - r;
    }
  }
  // Start and end are always among the values, so they seed the search.
  std::int64_t minX = *std::min_element(xs, xs + nx), maxX = *std::max_element(xs, xs + nx);
  std::int64_t minY = *std::min_element(ys, ys + ny), maxY = *std::max_element(ys, ys + ny);
  int left = clampToInt(minX), top = clampToInt(minY);
  return HRect(left, top, clampToInt(clampToInt(maxX) - std::int64_t{left}),
               clampToInt(clampToInt(maxY) - std::int64_t{top}));
}

HPoint HArc::boundsOrigin() const {
  HRect box = bounds();
  return HPoint(box.x, box.y);
}

HSize HArc::boundsSize() const {
  HRect box = bounds();
  return HSize(box.cx, box.cy);
}

bool HArc::hitTest(const HPoint& point, int tolerance) const {
  double dx = static_cast<double>(point.x) - centre.x, dy = static_cast<double>(point.y) - centre.y;
  double distance = safeSqrt(dx * dx + dy * dy);
  return distance >= static_cast<double>(radius) - tolerance && distance <= static_cast<double>(radius) + tolerance &&
         inArc(point);
}

bool HArc::inArc(const HPoint& point) const {
  int a = quadrant(start, centre);
  int b = quadrant(end, centre);
  int q = quadrant(point, centre);
  int d = b < a ? b + 4 : b;
  // Start and end in one quadrant with the end behind the start: the arc
  // goes almost all the way round.
  bool longWay = a == d && (upper(a) ? start.x < end.x : end.x < start.x);
  if (longWay) d += 4;
  if ((a < q && q < d) || (a < q + 4 && q + 4 < d)) return true;
  if (q != a && q != b) return false;
  bool afterStart = q != a || isAfterStart(point, start, a);
  bool beforeEnd = q != b || isBeforeEnd(point, end, b);
  // Going the long way, the shared quadrant holds the arc's beginning and its
  // end: a point needs to lie in only one of them.
  if (longWay) return isAfterStart(point, start, a) || isBeforeEnd(point, end, b);
  return afterStart && beforeEnd;
}

HPoint HArc::midPoint(int inset) const {
  HVector d{static_cast<double>(start.x) - end.x, static_cast<double>(start.y) - end.y};
  double length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length == 0) return start;
  // The perpendicular of the chord, scaled as in R x (D.y, -D.x) / L.
  HPoint candidate(toCoordinate(centre.x + d.y * radius / length), toCoordinate(centre.y - d.x * radius / length));
  double reach = static_cast<double>(radius) - inset;
  if (!inArc(candidate)) reach = -reach;
  return HPoint(toCoordinate(centre.x + d.y * reach / length), toCoordinate(centre.y - d.x * reach / length));
}

HArrowHead* HArc::endArrowHead(int size) const {
  HPoint direction(wrappedSum(end.x, std::int64_t{centre.y} - end.y),
                   wrappedSum(end.y, std::int64_t{end.x} - centre.x));
  return new HArrowHead(direction, end, size);
}
