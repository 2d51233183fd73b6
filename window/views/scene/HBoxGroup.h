#pragma once

#include "foundation/containers/HPtrArray.h"
#include "window/views/scene/HLayoutItem.h"

// A scene item that holds and places other items; the group owns them.
// Its own layout lays every child out at (0, 0) with the group's available
// size and leaves the group 0 x 0 at the context's position; the row,
// column and flow boxes then move the children into place.
class HBoxGroup : public HContainerItem {
 public:
  // Past this many children the child list grows in large steps.
  static constexpr int kLargeGroup = 256;
  static constexpr int kLargeGrowBy = 0x4000;

  HBoxGroup();

  // Moves every child by the same offset.
  void moveTo(int x, int y) override;
  // The children whose bounds overlap the clip, in order.
  void draw(HCanvas& canvas, const HRect& clip) override;
  void layout(HPaintContext& context) override;
  void arrange() override;
  void setArea(const HBox& box) override;
  void setColor(const HColor* background, const HColor* foreground) override;
  // The first child whose bounds hold the point answers, even with null.
  HLayoutItem* hitTest(const HPoint& point, int exact) override;

  // Takes ownership; returns the new child count.
  int add(HLayoutItem* item);
  HPtrArray<HLayoutItem>& children() { return children_; }
  const HPtrArray<HLayoutItem>& children() const { return children_; }

 protected:
  // The first child whose bounds hold the point, or null.
  HLayoutItem* childAt(const HPoint& point) const;

 private:
  HPtrArray<HLayoutItem> children_;
};
