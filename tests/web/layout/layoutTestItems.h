#pragma once

#include <algorithm>
#include <cstring>

#include "foundation/geometry/HBox.h"
#include "window/core/HTextMeasurer.h"
#include "window/views/scene/HLayoutItem.h"
#include "window/views/scene/HPaintContext.h"

// A block of text as a table sees it: at width 0 its minimal width, at an
// unbounded width its natural one, in between as wide as it is given
// (never below its minimum). Counts its layouts and remembers its cell box.
class TestBlock : public HLayoutItem {
 public:
  TestBlock(int minWidth, int naturalWidth, int height, int* layoutCount = nullptr)
      : minWidth_(minWidth), naturalWidth_(naturalWidth), height_(height), layoutCount_(layoutCount) {}

  void layout(HPaintContext& context) override {
    if (layoutCount_) ++*layoutCount_;
    setPosition(context.area.x, context.area.y);
    resize(std::max(minWidth_, std::min(context.area.cx, naturalWidth_)), height_);
  }
  void setArea(const HBox& box) override { area = box; }

  HBox area;

 private:
  int minWidth_;
  int naturalWidth_;
  int height_;
  int* layoutCount_;
};

// Texts are `perChar` pixels a character wide and `height` high in every
// font.
class FixedMeasurer : public HTextMeasurer {
 public:
  FixedMeasurer(int perChar, int height) : perChar_(perChar), height_(height) {}
  void selectFont(const HFont*) override {}
  HSize textExtent(const char* text) const override {
    return text ? HSize(perChar_ * static_cast<int>(std::strlen(text)), height_) : HSize();
  }

 private:
  int perChar_;
  int height_;
};

inline HPaintContext contextAt(int x, int y, int width, HTextMeasurer* measurer = nullptr) {
  HPaintContext context(measurer);
  context.area = HRect(x, y, width, HPaintContext::kUnbounded);
  return context;
}
