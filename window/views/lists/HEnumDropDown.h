#pragma once

#include <cstdint>

#include "window/views/lists/HItemDropDown.h"

class HLabel;

// A drop-down that shows one of its items in a label and keeps its index.
class HEnumDropDown : public HItemDropDown {
 public:
  HEnumDropDown(HWindow* parent, const HPtrArray<char>* items, int index, std::uint32_t flags,
                const HDropBounds* bounds);

  // Past the end gives the last item, a negative index none (-1).
  void setIndex(int index);
  int selected() const { return selected_; }
  // The label's text measured as if it were not of fixed size.
  void shownSize(HSize& size) const override;
  HLabel* label() const { return label_; }

 protected:
  // An accepted item also becomes the selected index.
  void accept() override;
  // The list opens on the current item.
  HWindow* createPopup() override;

 private:
  HLabel* label_;
  int selected_ = -1;
};
