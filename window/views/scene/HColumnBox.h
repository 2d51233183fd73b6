#pragma once

#include <cstdint>

#include "window/views/scene/HBoxGroup.h"

// Children top to bottom, each aligned horizontally by its own bits or,
// when it has none, by the column's default alignment.
class HColumnBox : public HBoxGroup {
 public:
  explicit HColumnBox(std::uint32_t defaultAlignment) : defaultAlignment_(defaultAlignment) {}

  // A centred or right-aligned child widens a bounded column to the
  // available width.
  void layout(HPaintContext& context) override;
  // Outside every child and not exact: a point at or below the column's top
  // edge falls to the first child.
  HLayoutItem* hitTest(const HPoint& point, int exact) override;

  std::uint32_t defaultAlignment() const { return defaultAlignment_; }

 private:
  std::uint32_t defaultAlignment_;
};
