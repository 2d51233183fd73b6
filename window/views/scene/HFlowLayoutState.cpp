/*
 * Breaks children into lines around floats. The bands describe the free space from the current
 * line top downwards; place looks for room from the current interval on and ends the line when the
 * first band has none left. endLine changes the geometry: it aligns the line, carves its inline
 * floats out of the bands, moves the line top down and then places the waiting side floats, which
 * carve in turn. Band heights count from the line top, so advance changes both together.
 */
#include "window/views/scene/HFlowLayoutState.h"

#include <algorithm>
#include <cstdint>

#include "window/views/scene/HLayoutItem.h"
#include "window/views/scene/HPaintContext.h"

namespace {
constexpr std::int32_t kUnboundedBand = HPaintContext::kUnbounded;
// Depths below the line top stay short of the unbounded band, so that
// splitting it always leaves an unbounded band below.
constexpr std::int64_t kDeepest = kUnboundedBand - 1;

// Sizes as the flow uses them: a negative size takes no room, and nothing
// reaches as far as the unbounded band.
int flowSize(int size) { return static_cast<int>(std::clamp<std::int64_t>(size, 0, kDeepest)); }
int flowWidth(const HLayoutItem* item) { return flowSize(item->bounds.cx); }
int flowHeight(const HLayoutItem* item) { return flowSize(item->bounds.cy); }

bool isSideFloat(const HLayoutItem* item) {
  const std::uint32_t alignment = item->flags & HLayoutItem::kHorizontalMask;
  return (item->flags & HLayoutItem::kFloat) &&
         (alignment == HLayoutItem::kAlignLeft || alignment == HLayoutItem::kAlignRight);
}

int narrow(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }
}  // namespace

HFlowLayoutState::HFlowLayoutState(int x, int y, int width)
    : bands_(HPtrArrayBase::kOwning, 10, 10), lineItems_(0, 10, 10), lineX_(x), lineTop_(y) {
  HFlowBand* band = bands_.add(new HFlowBand(kUnboundedBand));
  band->intervals.addPair(x, narrow(std::int64_t{x} + width));
}

bool HFlowLayoutState::unobstructed() const { return bands_.count() == 1 && firstBand()->intervals.count() == 1; }

void HFlowLayoutState::place(HLayoutItem* child) {
  if (isSideFloat(child)) {
    floats_.sideFloats.add(child);
    return;
  }
  // Side floats that wait at the start of a line are placed before its first item, so that the
  // item already runs around them. On a line already begun they wait for its end.
  if (floats_.sideFloats.count() > 0 && lineIsEmpty()) endLine();
  const int width = flowWidth(child);
  for (;;) {
    HFlowBand* band = firstBand();
    if (intervalIndex_ >= band->intervals.count()) {
      // Nothing left in this band: an empty line moves below it.
      if (lineIsEmpty()) lineHeight_ = band->remainingHeight;
      // On an empty line lineHeight_ is now the band's whole height, so endLine uses the band up
      // and the retry starts in the one below. Otherwise the loop would test the same band
      // forever.
      endLine();
      continue;
    }
    const HPair* interval = band->intervals.at(intervalIndex_);
    // With intervals 0 to 40 and 60 to 100 and lineX_ at 30, a child 20 wide fails in the first
    // (50 > 40) and is placed at 60 in the second.
    if (lineX_ + width <= interval->second) break;
    // Too wide for any line: placed at the start and left to overflow.
    if (unobstructed() && lineX_ == interval->first) break;
    if (++intervalIndex_ < band->intervals.count()) lineX_ = band->intervals.at(intervalIndex_)->first;
  }
  child->moveTo(narrow(lineX_), narrow(lineTop_));
  lineX_ += width;
  if (child->flags & HLayoutItem::kFloat) floats_.inlineFloats.add(child);
  lineItems_.add(child);
  lineHeight_ = std::max(lineHeight_, flowHeight(child));
}

void HFlowLayoutState::endLine() {
  for (int i = 0; i < lineItems_.count(); ++i) {
    HLayoutItem* item = lineItems_.at(i);
    const std::uint32_t vertical = item->flags & HLayoutItem::kVerticalMask;
    std::int64_t y = lineTop_;
    if (vertical == HLayoutItem::kAlignMiddle)
      y += (lineHeight_ - flowHeight(item)) / 2;
    else if (vertical != HLayoutItem::kAlignTop)
      y += lineHeight_ - flowHeight(item);
    item->moveTo(item->bounds.x, narrow(y));
  }
  // Carving has to follow the vertical alignment, which settles each float's y, and precede
  // advance, which then lowers the carved bands along with the line top.
  for (int i = 0; i < floats_.inlineFloats.count(); ++i) carve(floats_.inlineFloats.at(i)->bounds);
  floats_.inlineFloats.clear();
  lineItems_.clear();
  advance(lineHeight_);
  lineHeight_ = 0;
  for (int i = 0; i < floats_.sideFloats.count(); ++i) placeSideFloat(floats_.sideFloats.at(i));
  floats_.sideFloats.clear();
  lineX_ = firstBand()->intervals.at(0)->first;
  intervalIndex_ = 0;
}

void HFlowLayoutState::placeSideFloat(HLayoutItem* item) {
  const bool left = (item->flags & HLayoutItem::kHorizontalMask) == HLayoutItem::kAlignLeft;
  const int width = flowWidth(item);
  // Down band by band until one is wide enough, or nothing obstructs.
  while (!unobstructed()) {
    const HPairArray& intervals = firstBand()->intervals;
    // A left float tries only the leftmost interval and a right float only the rightmost, so a
    // wider gap between them is passed over.
    const HPair* interval = left ? intervals.at(0) : intervals.at(intervals.count() - 1);
    if (interval->distance() >= width) break;
    advance(firstBand()->remainingHeight);
  }
  const HPairArray& intervals = firstBand()->intervals;
  if (left)
    item->moveTo(intervals.at(0)->first, narrow(lineTop_));
  else
    item->moveTo(narrow(std::int64_t{intervals.at(intervals.count() - 1)->second} - width), narrow(lineTop_));
  carve(item->bounds);
}

// With bands reaching 20, 50 and without limit, an advance of 30 drops the first, leaves the
// second reaching 20 and does not touch the last.
void HFlowLayoutState::advance(int distance) {
  // Used-up bands are always at the front; the unbounded last band stays.
  for (int i = 0; i + 1 < bands_.count();) {
    HFlowBand* band = bands_.at(i);
    band->remainingHeight -= distance;
    if (band->remainingHeight <= 0)
      bands_.deleteAt(i);
    else
      ++i;
  }
  lineTop_ += distance;
}

// A depth on a band's edge splits nothing. With bands reaching 20 and 50, depth 30 cuts the second
// into one reaching 30 and a copy still reaching 50, and returns 1. The search ends because depth
// stays short of the last band.
int HFlowLayoutState::splitAt(int from, int depth) {
  int i = from;
  while (bands_.at(i)->remainingHeight < depth) ++i;
  HFlowBand* band = bands_.at(i);
  if (band->remainingHeight > depth) {
    bands_.insertAt(i + 1, band->clone());
    band->remainingHeight = depth;
  }
  return i;
}

void HFlowLayoutState::carve(const HRect& rect) {
  const int width = flowSize(rect.cx);
  const int height = flowSize(rect.cy);
  const std::int64_t top = std::clamp<std::int64_t>(std::int64_t{rect.y} - lineTop_, 0, kDeepest);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{rect.y} + height - lineTop_, kDeepest);
  // An empty rectangle, or one wholly above the line, takes nothing away.
  if (width == 0 || bottom <= top) return;

  // Splitting at the top and then at the bottom makes the rectangle cover whole bands. One from 10
  // to 30 below the line top turns a single unbounded band into three, and just the middle one,
  // index 1, is carved.
  int first = 0;
  int from = 0;
  if (top > 0) {
    from = splitAt(0, static_cast<int>(top));
    first = from + 1;
  }
  const int last = splitAt(from, static_cast<int>(bottom));
  const std::int64_t right = std::int64_t{rect.x} + width;
  for (int i = first; i <= last; ++i) carveBand(bands_.at(i), rect.x, narrow(right));

  // Front bands with no width left are skipped at once, so the line top moves down past them.
  while (bands_.count() > 1 && firstBand()->intervals.count() == 1 &&
         firstBand()->intervals.at(0)->first == firstBand()->intervals.at(0)->second)
    advance(firstBand()->remainingHeight);
}

void HFlowLayoutState::carveBand(HFlowBand* band, int left, int right) {
  HPairArray& intervals = band->intervals;
  for (int i = 0; i < intervals.count();) {
    HPair* interval = intervals.at(i);
    if (left >= interval->second) {
      ++i;
      continue;
    }
    // A hole in the middle: carving 40 to 60 out of 0 to 100 shortens this interval to 0 to 40 and
    // inserts 60 to 100 after it.
    if (interval->first < left && right < interval->second) {
      HPair rest(right, interval->second);
      interval->second = left;
      intervals.insertAt(i + 1, &rest);
      return;
    }
    if (interval->first < left) {
      interval->second = left;
      ++i;
      continue;
    }
    if (right < interval->second) {
      // The maximum matters when the rectangle ends left of this interval: carving up to 50 must
      // not pull the start of 60 to 100 back to 50.
      interval->first = std::max(interval->first, right);
      return;
    }
    // Covered: the band keeps one, empty, interval rather than none.
    if (intervals.count() == 1) {
      interval->second = interval->first;
      return;
    }
    intervals.removeAt(i);
  }
}
