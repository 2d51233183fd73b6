#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "window/forms/HFormLayoutItem.h"
#include "window/forms/layoutAlignment.h"

// The index every caller passes to append.
constexpr int kAppendIndex = 1500000000;

// A row or column of owned children; the subclasses arrange them.
class HBoxLayout : public HFormLayoutItem {
 public:
  HBoxLayout(std::uint32_t alignment, int spacing) : alignment_(alignment), spacing_(spacing) {}

  // Moves every child by the same offset as the layout.
  void moveTo(int x, int y) override;
  // Inserts at the index, clamped to 0 and to the end; the layout owns the
  // item. A null item is not added.
  virtual void addChild(HFormLayoutItem* item, int index);
  void clear() { children_.clear(); }

  int count() const { return children_.count(); }
  HFormLayoutItem* childAt(int i) const { return children_.at(i); }
  std::uint32_t alignment() const { return alignment_; }
  int spacing() const { return spacing_; }

 protected:
  std::uint32_t alignment_;
  int spacing_;
  HPtrArray<HFormLayoutItem> children_{HPtrArrayBase::kOwning, 10, 10};
};
