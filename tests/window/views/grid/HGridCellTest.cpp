/*
 * Checks each kind of grid cell by itself, without a table or window: its text, kind, measured
 * size, and answer to clicks and values. Cells that wrap or trigger something else are checked
 * through that other object, such as the inner cell of a drop cell or the callback of a button.
 * Expected sizes come from a measurer with fixed character sizes, so they can be added up by hand.
 */
#include "window/views/grid/HGridCell.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/notify/HCallback.h"
#include "tests/window/views/grid/gridTestKit.h"
#include "window/core/HImage.h"

namespace {
// Frees the array that text() hands over, and turns null into "<null>" so that a cell without text
// differs from one with an empty text.
std::string textOf(const HGridCell& cell) {
  std::unique_ptr<char[]> text(cell.text());
  return text ? std::string(text.get()) : std::string("<null>");
}

// Clones share the caller's counter, so calls are counted whichever copy is invoked. The counter
// must outlive them all.
class CountingCall : public HCallback {
 public:
  explicit CountingCall(int* count) : count_(count) {}
  int invoke() override { return ++*count_; }
  HCallback* clone() const override { return new CountingCall(count_); }

 private:
  int* count_;
};
}  // namespace

TEST(HGridCell, TextsOfTheCellKinds) {
  int calls = 0;
  HTextGridCell text("abc", 0);
  HTextGridCell empty(nullptr, 0);
  HIntegerGridCell number(-42, kCellAlignRight);
  HYesNoGridCell yes(7);
  HYesNoGridCell no(0);
  HDropGridCell drop(new HTextGridCell("inner", 0));
  HDropGridCell bare(nullptr);
  HButtonGridCell button("Browse", new CountingCall(&calls));
  HImageGridCell image(&imageCheck);
  struct Case {
    // A reference keeps the cell's real class, so the virtual calls reach it; the cells above
    // outlive the table of cases.
    const HGridCell& cell;
    const char* text;
    int kind;
  };
  // A null string reads as empty text, any non-zero number as "yes", and a button adds three dots
  // to its title. A drop cell passes on its inner cell's text but keeps its own kind.
  const Case cases[] = {
      {text, "abc", kTextCellKind},       {empty, "", kTextCellKind},           {number, "-42", kNumberCellKind},
      {yes, "yes", kNumberCellKind},      {no, "no", kNumberCellKind},          {drop, "inner", kGraphicCellKind},
      {bare, "<null>", kGraphicCellKind}, {button, "Browse...", kTextCellKind}, {image, "<null>", kGraphicCellKind}};
  for (const Case& c : cases) {
    EXPECT_EQ(textOf(c.cell), c.text);
    EXPECT_EQ(c.cell.kind(), c.kind) << c.text;
  }
  EXPECT_EQ(button.flags(), kCellAlignCentre);
}

TEST(HGridCell, TextOriginFollowsAlignment) {
  const HSize cell(100, 30);
  const HSize text(40, 12);
  struct Case {
    std::uint32_t flags;
    int x;
    int y;
  };
  // Across, the margin is 2: left gives 2, right gives 100 - 40 - 2 = 58, centre gives (100 - 40)
  // / 2 = 30. Down, the middle is (30 - 12) / 2 = 9 and the bottom is 30 - 12 = 18, without a
  // margin.
  const Case cases[] = {{0, 2, 9},
                        {kCellAlignRight, 58, 9},
                        {kCellAlignCentre, 30, 9},
                        {0x3, 2, 9},
                        {kCellAlignBottom, 2, 18},
                        {0x20, 2, 0},
                        {kCellAlignRight | kCellAlignBottom, 58, 18}};
  for (const Case& c : cases) {
    const HPoint at = cellTextOrigin(c.flags, cell, text);
    EXPECT_EQ(at.x, c.x) << std::hex << c.flags;
    EXPECT_EQ(at.y, c.y) << std::hex << c.flags;
  }
}

TEST(HGridCell, YesNoClickInvertsAndValueTravels) {
  HYesNoGridCell cell(1);
  ASSERT_EQ(cell.clickable(), &cell);
  cell.click(HPoint(0, 0), HRect(0, 0, 20, 20));
  EXPECT_EQ(cell.value(), 0);
  cell.click(HPoint(0, 0), HRect(0, 0, 20, 20));
  EXPECT_EQ(cell.value(), 1);
  const std::int32_t stored = 5;
  cell.setValue(&stored);
  // The copy is untyped, so the reader must know it is a 32-bit integer, and it goes back to the
  // cell to be freed. The 5 comes back unchanged although the cell shows just "yes".
  void* copy = cell.getValueCopy();
  EXPECT_EQ(*static_cast<std::int32_t*>(copy), 5);
  cell.freeValueCopy(copy);
  EXPECT_EQ(textOf(cell), "yes");
  HTextGridCell text("t", 0);
  EXPECT_EQ(text.clickable(), nullptr);
}

TEST(HGridCell, DropArrowAsksForTheEditorOnlyOnTheArrow) {
  HDropGridCell cell(new HTextGridCell("x", 0));
  const HRect rect(0, 0, 100, 30);
  // The 12 by 16 arrow sits at x 88..99, y 7..22.
  struct Case {
    int x;
    int y;
    bool wants;
  };
  // The arrow is at the right edge, 100 - 12 = 88, and centred down, (30 - 16) / 2 = 7. Each edge
  // is tried with its last pixel inside and the first one outside.
  const Case cases[] = {{88, 7, true},  {99, 22, true},  {95, 15, true}, {87, 15, false},
                        {95, 6, false}, {95, 23, false}, {10, 15, false}};
  for (const Case& c : cases) EXPECT_EQ(cell.wantsEditor(HPoint(c.x, c.y), rect), c.wants) << c.x << "," << c.y;
  HTextGridCell plain("x", 0);
  EXPECT_FALSE(plain.wantsEditor(HPoint(95, 15), rect));
}

TEST(HGridCell, Measures) {
  GridMeasurer measurer;
  struct Case {
    HGridCell* cell;
    HSize expected;
  };
  HTextGridCell plain("abcd", 0);
  HTextGridCell framed("abcd", kCellRaised);
  HIntegerGridCell number(12, 0);
  HImageGridCell image(&imageDropDown);
  HDropGridCell drop(new HTextGridCell("ab", 0));
  HDropGridCell tall(new SizedCell(5, 40, 0));
  // Text takes 6 by 13 a character and a frame adds 4 each way. A drop cell adds the arrow's 12 to
  // the inner width and takes the greater height: 12 + 12 = 24 by 16, and 5 + 12 = 17 by 40.
  const Case cases[] = {{&plain, {24, 13}}, {&framed, {28, 17}}, {&number, {-7, -7}},
                        {&image, {12, 16}}, {&drop, {24, 16}},   {&tall, {17, 40}}};
  for (const Case& c : cases) {
    // A size no cell would give, which shows that the number cell leaves it untouched.
    HSize size(-7, -7);
    c.cell->measure(measurer, size);
    EXPECT_EQ(size.cx, c.expected.cx) << textOf(*c.cell);
    EXPECT_EQ(size.cy, c.expected.cy) << textOf(*c.cell);
  }
}

TEST(HGridCell, DropCellPassesColoursAndFontToItsInnerCell) {
  auto* inner = new HTextGridCell("x", 0);
  HDropGridCell drop(inner);
  const HColor red(255, 0, 0);
  const HColor blue(0, 0, 255);
  drop.setColors(red, blue);
  HFont* font = reinterpret_cast<HFont*>(&drop);  // only compared, never used
  drop.setFont(font);
  EXPECT_TRUE(inner->background().equals(red));
  EXPECT_TRUE(inner->textColor().equals(blue));
  EXPECT_EQ(inner->font(), font);
  EXPECT_TRUE(drop.background().equals(red));
}

TEST(HGridCell, ButtonRunsItsCallbackOnClick) {
  int calls = 0;
  HButtonGridCell button("Go", new CountingCall(&calls));
  ASSERT_EQ(button.clickable(), &button);
  button.click(HPoint(1, 1), HRect(0, 0, 10, 10));
  button.click(HPoint(1, 1), HRect(0, 0, 10, 10));
  EXPECT_EQ(calls, 2);
  // A button carries no value, so there is no copy to free.
  EXPECT_EQ(button.getValueCopy(), nullptr);
}
