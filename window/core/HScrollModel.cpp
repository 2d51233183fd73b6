/*
 * Keeps the range, page and position of a scroll bar consistent. Steps go through shifted and
 * setPosition, and setRange ends there too, so the position is clamped in one place. Sums are done
 * in 64 bits so that extreme values can't overflow.
 */
#include "window/core/HScrollModel.h"

#include <limits>

namespace {
std::int32_t clampTo32(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}
}  // namespace

std::int32_t HScrollModel::shifted(std::int32_t delta) const {
  return clampTo32(static_cast<std::int64_t>(position_) + delta);
}

// For example, (10, 5, 3) gives min 5, max 5 and a span of 1, so the page becomes 1.
void HScrollModel::setRange(std::int32_t min, std::int32_t max, std::int32_t page) {
  min_ = min;
  max_ = max;
  page_ = page;
  if (max_ < min_) min_ = max_;
  std::int64_t span = static_cast<std::int64_t>(max_) - min_ + 1;
  if (static_cast<std::int64_t>(max_) < static_cast<std::int64_t>(min_) + page_) page_ = clampTo32(span);
  if (page_ < 0) page_ = 0;
  setPosition(position_);
}

// With range 0 to 99 and page 10, a request for 95 becomes 90, which shows units 90 to 99.
void HScrollModel::setPosition(std::int32_t position) {
  std::int64_t wanted = position;
  std::int64_t last = static_cast<std::int64_t>(max_) - page_ + 1;
  if (static_cast<std::int64_t>(max_) + 1 < wanted + page_) wanted = last;
  if (wanted < min_) wanted = min_;
  // With page 0 the clamp above would let position 1 through for the range 0 to 0.
  if (min_ == 0 && max_ == 0) wanted = 0;
  position_ = clampTo32(wanted);
}
