#include "window/views/images/HTiledImageItem.h"

#include <cstdint>

#include "foundation/geometry/HSize.h"
#include "window/core/HImage.h"

void HTiledImageItem::moveTo(int x, int y) {
  tileArea_.offset(x - bounds.x, y - bounds.y);
  setPosition(x, y);
}

void HTiledImageItem::setArea(const HBox& box) { tileArea_ = box; }

void HTiledImageItem::measure(HPaintContext&, HSize& size) { size = HSize(); }

std::vector<HPoint> HTiledImageItem::tilePositions(const HRect& clip) const {
  std::vector<HPoint> positions;
  const HImage* picture = image();
  if (!picture || picture->width() <= 0 || picture->height() <= 0) return positions;
  const int w = picture->width();
  const int h = picture->height();
  HBox visible = tileArea_.intersected(HBox(clip));
  // Rounding down to whole tiles would otherwise still reach into an
  // empty intersection.
  if (visible.left >= visible.right || visible.top >= visible.bottom) return positions;
  visible.offset(-bounds.x, -bounds.y);
  // In 64 bits: the last step past the right or bottom edge must not wrap.
  for (std::int64_t tx = visible.left / w * w; tx < visible.right; tx += w)
    for (std::int64_t ty = visible.top / h * h; ty < visible.bottom; ty += h)
      positions.emplace_back(static_cast<int>(bounds.x + tx), static_cast<int>(bounds.y + ty));
  return positions;
}
