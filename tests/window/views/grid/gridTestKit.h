#pragma once

#include <cstring>

#include "window/core/HTextMeasurer.h"
#include "window/views/grid/HGridCell.h"

// Every character 6 by 13 pixels in any font.
class GridMeasurer : public HTextMeasurer {
 public:
  static constexpr int kCharWidth = 6;
  static constexpr int kCharHeight = 13;

  void selectFont(const HFont*) override {}
  HSize textExtent(const char* text) const override {
    if (!text) return HSize(0, 0);
    return HSize(static_cast<int>(std::strlen(text)) * kCharWidth, kCharHeight);
  }
};

// A cell of a fixed preferred size that counts its deletions and width
// fits.
class SizedCell : public HGridCell {
 public:
  SizedCell(int width, int height, std::uint32_t flags, int* deleted = nullptr)
      : HGridCell(kGraphicCellKind, flags), size_(width, height), deleted_(deleted) {}
  ~SizedCell() override {
    if (deleted_) ++*deleted_;
  }
  void measure(HTextMeasurer&, HSize& size) override { size = size_; }
  void fitWidth(HTextMeasurer&, const HSize& size) override { fittedTo = size; }

  HSize fittedTo{-1, -1};

 private:
  HSize size_;
  int* deleted_;
};
