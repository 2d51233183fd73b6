#pragma once

#include "window/views/grid/HGridCell.h"

class HCallback;

// A cell with the drop-down arrow at its right edge: the inner cell shows
// the value, a click on the arrow runs the callback. It holds no value.
class HPictureButtonGridCell : public HValueGridCell {
 public:
  // Takes over the inner cell (may be null) and the callback.
  HPictureButtonGridCell(HGridCell* inner, HCallback* callback);
  ~HPictureButtonGridCell() override;

  char* text() const override;
  void paint(HCanvas& canvas, const HSize& size) override;
  // The inner cell's size, wider by the arrow and at least as high.
  void measure(HTextMeasurer& measurer, HSize& size) override;
  void setFont(HFont* font) override;
  void setColors(const HColor& background, const HColor& text) override;
  HValueGridCell* clickable() override { return this; }
  // Only a click on the arrow runs the callback.
  void click(const HPoint& point, const HRect& rect) override;

  void setValue(const void*) override {}
  void* getValueCopy() override { return nullptr; }
  void freeValueCopy(void*) override {}

  HGridCell* inner() const { return inner_; }

 private:
  HGridCell* inner_;
  HCallback* callback_;
};
