#pragma once

#include "window/views/grid/HGridCell.h"

class HLayoutItem;

// A cell that shows a scene item: the item takes the cell's colours and is
// drawn over its whole area. It fits its width and its row follows its
// height.
class HRendererGridCell : public HGridCell {
 public:
  // Takes over the item, which may be null.
  explicit HRendererGridCell(HLayoutItem* item);
  ~HRendererGridCell() override;

  void paint(HCanvas& canvas, const HSize& size) override;
  // The item's size; an item not laid out yet is laid out without bounds
  // first.
  void measure(HTextMeasurer& measurer, HSize& size) override;
  // Lays the item out at that width.
  void fitWidth(HTextMeasurer& measurer, const HSize& size) override;

  HLayoutItem* item() const { return item_; }

 protected:
  // The old item is deleted.
  void setItem(HLayoutItem* item);

 private:
  void layOut(HTextMeasurer& measurer, int width);

  HLayoutItem* item_ = nullptr;
  bool laidOut_ = false;
};
