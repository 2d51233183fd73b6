#include <cstdlib>
#include <vector>

#include "window/core/HImage.h"

// The built-in pictures as the byte triples (red, green, blue, bottom row
// first) that images are made from, drawn here from their shapes.
namespace {
struct Rgb {
  std::uint8_t red, green, blue;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kButtonGrey{191, 191, 191};
constexpr Rgb kCheckGrey{192, 192, 192};

constexpr int kButtonSide = 20;
// The triangles of the 20 x 20 pictures are 11 rows high from this row.
constexpr int kTriangleTop = 4;
constexpr int kTriangleRows = 11;

class Picture {
 public:
  Picture(int width, int height, Rgb background) : width_(width), height_(height), bytes_(3 * width * height) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) set(x, y, background);
  }

  // y counts from the top, as the shapes are thought of.
  void set(int x, int y, Rgb color) {
    std::size_t i = 3 * (static_cast<std::size_t>(height_ - 1 - y) * width_ + x);
    bytes_[i] = color.red;
    bytes_[i + 1] = color.green;
    bytes_[i + 2] = color.blue;
  }

  void bar(int left, int width) {
    for (int y = kTriangleTop; y < kTriangleTop + kTriangleRows; ++y)
      for (int x = left; x < left + width; ++x) set(x, y, kBlack);
  }

  // Apex at column left, base six columns wide to its right.
  void leftTriangle(int left) {
    const int middle = kTriangleRows / 2;
    for (int k = 0; k < kTriangleRows; ++k)
      for (int x = left + std::abs(k - middle); x <= left + middle; ++x) set(x, kTriangleTop + k, kBlack);
  }

  // Base at column left, apex six columns to its right.
  void rightTriangle(int left) {
    const int middle = kTriangleRows / 2;
    for (int k = 0; k < kTriangleRows; ++k)
      for (int x = left; x <= left + middle - std::abs(k - middle); ++x) set(x, kTriangleTop + k, kBlack);
  }

  const std::uint8_t* data() const { return bytes_.data(); }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> bytes_;
};

Picture buttonPicture() { return Picture(kButtonSide, kButtonSide, kButtonGrey); }

Picture firstPicture() {
  Picture p = buttonPicture();
  p.bar(5, 2);
  p.leftTriangle(7);
  return p;
}

Picture previousPicture() {
  Picture p = buttonPicture();
  p.leftTriangle(7);
  return p;
}

Picture nextPicture() {
  Picture p = buttonPicture();
  p.rightTriangle(7);
  return p;
}

Picture lastPicture() {
  Picture p = buttonPicture();
  p.rightTriangle(6);
  p.bar(12, 2);
  return p;
}

Picture fastForwardPicture() {
  Picture p = buttonPicture();
  p.rightTriangle(4);
  p.rightTriangle(10);
  return p;
}

Picture pausePicture() {
  Picture p = buttonPicture();
  p.bar(6, 2);
  p.bar(11, 2);
  return p;
}

constexpr int kDropDownWidth = 12;
constexpr int kDropDownHeight = 16;

// A down-pointing triangle four rows high, 7 pixels wide at the top.
Picture dropDownPicture() {
  Picture p(kDropDownWidth, kDropDownHeight, kButtonGrey);
  constexpr int top = 6;
  constexpr int apex = 5;
  for (int k = 0; k < 4; ++k)
    for (int x = apex - 3 + k; x <= apex + 3 - k; ++x) p.set(x, top + k, kBlack);
  return p;
}

constexpr int kCheckSide = 9;
// The 7 x 7 check mark, top row first, inside a one-pixel border.
constexpr const char* kCheckMark[] = {
    "......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X....",
};

Picture checkPicture(Rgb background, Rgb mark) {
  Picture p(kCheckSide, kCheckSide, background);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x)
      if (kCheckMark[y][x] == 'X') p.set(x + 1, y + 1, mark);
  return p;
}
}  // namespace

// One file, so they are built in this order.
HImage imageFirst(kButtonSide, kButtonSide, firstPicture().data());
HImage imagePrevious(kButtonSide, kButtonSide, previousPicture().data());
HImage imageNext(kButtonSide, kButtonSide, nextPicture().data());
HImage imageLast(kButtonSide, kButtonSide, lastPicture().data());
HImage imageFastForward(kButtonSide, kButtonSide, fastForwardPicture().data());
HImage imagePause(kButtonSide, kButtonSide, pausePicture().data());
HImage imageDropDown(kDropDownWidth, kDropDownHeight, dropDownPicture().data());
HImage imageCheck(kCheckSide, kCheckSide, checkPicture(kCheckGrey, kBlack).data());
HImage imageCheckInverse(kCheckSide, kCheckSide, checkPicture(kBlack, kWhite).data());
