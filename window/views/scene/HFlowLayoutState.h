#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "foundation/geometry/HRect.h"
#include "window/views/scene/HFlowBand.h"
#include "window/views/scene/HFlowFloats.h"
#include "window/views/scene/HLayoutItem.h"

// The working state of one flow layout: children are placed into lines
// from left to right inside the free intervals of the bands, and floats
// are carved out of the bands so that later lines run around them.
//
// The last band always reaches down without limit and is never carved or
// used up, so that every search for a band below a float finds one and a
// line always has somewhere to go.
class HFlowLayoutState {
 public:
  // A flow of width `width` whose first line starts at (x, y).
  HFlowLayoutState(int x, int y, int width);

  // In child order; floats aligned left or right wait for the line's end.
  void place(HLayoutItem* child);
  // Aligns the line's items, carves its floats, moves below the line and
  // places the waiting side floats.
  void endLine();

  // For tests and the flow box.
  int bandCount() const { return bands_.count(); }
  const HFlowBand* band(int i) const { return bands_.at(i); }

 private:
  HFlowBand* firstBand() const { return bands_.at(0); }
  bool lineIsEmpty() const { return lineItems_.count() == 0; }
  // One band with one interval: the flow is unobstructed.
  bool unobstructed() const;
  void advance(int distance);
  void carve(const HRect& rect);
  // Splits the band that reaches `depth` below the line top so that one
  // band ends exactly there; the index of that band.
  int splitAt(int from, int depth);
  void carveBand(HFlowBand* band, int left, int right);
  void placeSideFloat(HLayoutItem* item);

  HPtrArray<HFlowBand> bands_;
  HFlowFloats floats_;
  HPtrArray<HLayoutItem> lineItems_;
  int intervalIndex_ = 0;
  // Wide: floats of unbounded height move the line down by nearly the
  // whole coordinate range, and more than once.
  std::int64_t lineX_;
  std::int64_t lineTop_;
  int lineHeight_ = 0;
};
