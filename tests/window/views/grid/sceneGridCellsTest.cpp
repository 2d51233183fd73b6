/*
 * Tests grid cells that lay out a scene item, wrap rich text or run a call when clicked, all
 * without a window. GridMeasurer gives every character a fixed size, so widths can be worked out
 * by hand. FillingItem counts its layouts and deletions, and ArgumentCall writes its argument to a
 * variable of the test, which shows whether a click ran the call and for which object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/datamodel/HMemberBinding.h"
#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HCallback.h"
#include "tests/window/views/grid/gridTestKit.h"
#include "window/views/grid/HButtonCellFactory.h"
#include "window/views/grid/HGridCell.h"
#include "window/views/grid/HPictureButtonGridCell.h"
#include "window/views/grid/HRendererGridCell.h"
#include "window/views/grid/HRichTextGridCell.h"
#include "window/views/scene/HLayoutItem.h"
#include "window/views/scene/HPaintContext.h"

namespace {
// An item that fills the width it is given, 100 wide when unbounded, and
// is as high as 1000 / width.
class FillingItem : public HLayoutItem {
 public:
  explicit FillingItem(int* deletions) : deletions_(deletions) {}
  ~FillingItem() override { ++*deletions_; }
  void layout(HPaintContext& context) override {
    HLayoutItem::layout(context);
    ++layouts;
    // Without a width limit the item settles on 100, which gives a height of 10. The test for a
    // positive width below avoids a division by zero.
    const int width = context.area.cx >= HPaintContext::kUnbounded ? 100 : context.area.cx;
    resize(width, width > 0 ? 1000 / width : 0);
  }
  int layouts = 0;

 private:
  int* deletions_;
};

class ArgumentCall : public HCallback {
 public:
  ArgumentCall(void* argument, void** called) : argument_(argument), called_(called) {}
  int invoke() override {
    *called_ = argument_;
    return 1;
  }
  // The copy writes to the same variable, so a call is noticed whichever copy is run.
  HCallback* clone() const override { return new ArgumentCall(argument_, called_); }

 private:
  void* argument_;
  void** called_;
};

class ArgumentCalls : public HCallFactory {
 public:
  // Every call made here reports to one variable; the last one run decides its value.
  explicit ArgumentCalls(void** called) : called_(called) {}
  HCallback* makeCall(void* argument) override { return new ArgumentCall(argument, called_); }

 private:
  void** called_;
};

std::string textOf(const HGridCell& cell) {
  std::unique_ptr<char[]> text(cell.text());
  return text ? std::string(text.get()) : std::string("<null>");
}
}  // namespace

TEST(HRendererGridCell, MeasuresTheItemAndLaysItOutAtTheFittedWidth) {
  int deletions = 0;
  GridMeasurer measurer;
  {
    auto* item = new FillingItem(&deletions);
    HRendererGridCell cell(item);
    EXPECT_EQ(cell.kind(), kGraphicCellKind);
    EXPECT_EQ(cell.flags(), kCellFitsWidth | kCellHeightFollows);
    HSize size;
    cell.measure(measurer, size);
    EXPECT_EQ(size.cx, 100);
    EXPECT_EQ(size.cy, 10);
    cell.fitWidth(measurer, HSize(50, 0));
    cell.measure(measurer, size);
    EXPECT_EQ(size.cx, 50) << "measuring after a fit keeps the fitted layout";
    EXPECT_EQ(size.cy, 20);
    // One layout comes from the first measure and one from fitWidth. The second measure must reuse
    // the fitted result, since an unbounded layout would bring back 100 by 10.
    EXPECT_EQ(item->layouts, 2);
  }
  // The cell owns its item and deletes it exactly once.
  EXPECT_EQ(deletions, 1);
  HRendererGridCell empty(nullptr);
  // Starts at 7 so that the zero must come from measuring a cell without an item.
  HSize size(7, 7);
  empty.measure(measurer, size);
  EXPECT_EQ(size.cx, 0);
}

TEST(HRichTextGridCell, TextWrapsToTheFittedWidth) {
  GridMeasurer measurer;
  HRichTextGridCell cell("one two three four five six");
  EXPECT_EQ(textOf(cell), "one two three four five six");
  HSize wide;
  cell.measure(measurer, wide);
  EXPECT_GT(wide.cx, 0);
  // The 27 characters would need 162 pixels on one line at 6 each, so a width of 60 forces breaks.
  cell.fitWidth(measurer, HSize(10 * GridMeasurer::kCharWidth, 0));
  HSize narrow;
  cell.measure(measurer, narrow);
  EXPECT_LE(narrow.cx, 10 * GridMeasurer::kCharWidth);
  EXPECT_GT(narrow.cy, wide.cy) << "a narrower column takes more lines";
  cell.setFont(nullptr);
  EXPECT_EQ(textOf(cell), "one two three four five six");
  HRichTextGridCell none(nullptr);
  // A null text reads back as an empty string, not as null.
  EXPECT_EQ(textOf(none), "");
}

TEST(HPictureButtonGridCell, OnlyTheArrowRunsTheCall) {
  void* called = nullptr;
  int object = 0;
  HPictureButtonGridCell cell(new HTextGridCell("value", 0), new ArgumentCall(&object, &called));
  EXPECT_EQ(textOf(cell), "value");
  EXPECT_EQ(cell.clickable(), &cell);
  const HRect rect(0, 0, 100, 30);
  cell.click(HPoint(10, 15), rect);
  EXPECT_EQ(called, nullptr);
  // The arrow sits at the right end: x 95 of 100 hits it, while x 10 falls on the inner cell and
  // runs nothing.
  cell.click(HPoint(95, 15), rect);
  EXPECT_EQ(called, &object);
  GridMeasurer measurer;
  HSize inner;
  // Measures a bare cell with the same text for comparison; the arrow has to add width to it.
  HTextGridCell("value", 0).measure(measurer, inner);
  HSize size;
  cell.measure(measurer, size);
  EXPECT_GT(size.cx, inner.cx);
  EXPECT_EQ(cell.getValueCopy(), nullptr);
}

TEST(HButtonCellFactory, CellsCallForTheirOwnObject) {
  void* called = nullptr;
  struct Row {
    std::int32_t visits;
  } first{3}, second{8};
  HButtonCellFactory buttons("Open", new ArgumentCalls(&called));
  std::unique_ptr<HGridCell> button(buttons.createCell(&second));
  // The factory's label is shown with three dots added.
  EXPECT_EQ(textOf(*button), "Open...");
  ASSERT_NE(button->clickable(), nullptr);
  button->clickable()->click(HPoint(1, 1), HRect(0, 0, 50, 20));
  EXPECT_EQ(called, &second);

  HMemberBinding visits(0, 1);
  HPictureButtonCellFactory pictures(&visits, new ArgumentCalls(&called));
  std::unique_ptr<HGridCell> picture(pictures.createCell(&first));
  EXPECT_EQ(picture->kind(), kGraphicCellKind);
  picture->clickable()->click(HPoint(95, 15), HRect(0, 0, 100, 30));
  // The variable still held &second from the first click, so the change proves that this cell
  // calls for its own object.
  EXPECT_EQ(called, &first);
}
