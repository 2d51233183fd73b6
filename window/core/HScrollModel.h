#pragma once

#include <cstdint>

// The numbers behind a scroll bar: a range of units, the page of them that
// is visible and the first visible one, kept consistent after every step:
// min <= max, 0 <= page <= max - min + 1 and min <= position <=
// max - page + 1, except that position is 0 when min and max are both 0.
class HScrollModel {
 public:
  // max below min moves min down to max; a page larger than the range is
  // cut to it, a negative one is 0; the position is clamped again.
  void setRange(std::int32_t min, std::int32_t max, std::int32_t page);
  void setPosition(std::int32_t position);
  void lineUp() { setPosition(shifted(-lineStep_)); }
  void lineDown() { setPosition(shifted(lineStep_)); }
  // A page step moves by one unit less than the page, so the last line
  // stays in view; with a page of 0 or 1 it stays where it is rather than
  // moving against its direction.
  void pageUp() { setPosition(shifted(-pageStep())); }
  void pageDown() { setPosition(shifted(pageStep())); }
  void toTop() { setPosition(0); }
  void toBottom() { setPosition(static_cast<std::int32_t>(static_cast<std::int64_t>(max_) - page_ + 1)); }
  void setLineStep(std::int32_t step) { lineStep_ = step; }

  // Everything is visible: the bar is shown disabled.
  bool allVisible() const { return static_cast<std::int64_t>(max_) < static_cast<std::int64_t>(min_) + page_; }

  std::int32_t min() const { return min_; }
  std::int32_t max() const { return max_; }
  std::int32_t page() const { return page_; }
  std::int32_t position() const { return position_; }
  std::int32_t lineStep() const { return lineStep_; }

 private:
  std::int32_t pageStep() const { return page_ > 1 ? page_ - 1 : 0; }
  std::int32_t shifted(std::int32_t delta) const;

  std::int32_t min_ = 0;
  std::int32_t max_ = 0;
  std::int32_t page_ = 0;
  std::int32_t position_ = 0;
  std::int32_t lineStep_ = 1;
};
