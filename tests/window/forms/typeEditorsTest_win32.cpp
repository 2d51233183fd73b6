/*
 * Checks that data types get their controls, layout items and grid cells from the installed views.
 * The fixture installs the window views before each test and takes them out again afterwards. An
 * editor comes back as a value holder whose owner is the control; values go in by address and come
 * out as copies that are handed back to the same holder. A type whose view is missing gives null
 * and raises a counter.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "foundation/datamodel/HControlOnlyType.h"
#include "foundation/datamodel/HDateType.h"
#include "foundation/datamodel/HIntegerType.h"
#include "foundation/datamodel/HRealType.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/datamodel/HTimestampType.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/notify/HCallback.h"
#include "foundation/text/heapStrings.h"
#include "tests/window/controls/controlHarness.h"
#include "window/core/HWindowTypeViews.h"
#include "window/views/grid/HGridCell.h"
#include "window/views/scene/HLabelItem.h"

namespace {
class TypeEditors : public ::testing::Test {
 protected:
  void SetUp() override { installWindowTypeViews(); }
  // Null takes the views out, so they do not stay installed for other tests in the same program.
  void TearDown() override { installTypeViews(nullptr); }
};

// Passes a null holder on as a null window, so a missing editor fails an assertion and does not
// crash. styleOf has no such guard and is used only after the owner has been checked.
HWindow* ownerOf(HValueHolderBase* value) { return value ? value->owner() : nullptr; }

LONG styleOf(HValueHolderBase* value) { return GetWindowLongA(ownerOf(value)->hwnd(), GWL_STYLE); }
}  // namespace

TEST_F(TypeEditors, EachTypeMakesItsControlOnTheParentAndTheValueRoundTrips) {
  RecordingFrame frame;
  ASSERT_TRUE(frame.hwnd());
  HIntegerType integer(0);
  HIdType id;
  HRealType real;
  HStringType text(0, 30, 1);
  HLongStringType longText(512);

  struct Case {
    const char* type;
    HValueHolderBase* value;
    bool rightAligned;
  };
  // The order matters, because the checks after the loop pick the integer, real and text editors
  // by their indices 0, 2 and 3. createEditor takes a place and a size, createEditorDefault only
  // the parent.
  const Case cases[] = {
      {"integer", integer.createEditor(&frame, 10, 10, 120, 22), true},
      {"id", id.createEditorDefault(&frame), true},
      {"real", real.createEditor(&frame, 10, 40, 120, 22), true},
      {"text", text.createEditor(&frame, 10, 70, 120, 22), false},
      {"long text", longText.createEditorDefault(&frame), false},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.value, nullptr) << c.type;
    HWindow* control = c.value->owner();
    ASSERT_NE(control, nullptr) << c.type;
    EXPECT_TRUE(IsWindow(control->hwnd())) << c.type;
    EXPECT_EQ(GetParent(control->hwnd()), frame.hwnd()) << c.type;
    EXPECT_EQ((styleOf(c.value) & ES_RIGHT) != 0, c.rightAligned) << c.type;
  }
  HSize size;
  cases[0].value->owner()->getSize(size);
  EXPECT_EQ(size.cx, 120);

  // A new editor shows no value: 0 is an empty integer field.
  EXPECT_EQ(windowText(ownerOf(cases[0].value)->hwnd()), "");
  std::int32_t number = -345;
  cases[0].value->setValue(&number);
  EXPECT_EQ(windowText(ownerOf(cases[0].value)->hwnd()), "-345");
  void* copy = cases[0].value->getValueCopy();
  EXPECT_EQ(*static_cast<std::int32_t*>(copy), -345);
  cases[0].value->freeValueCopy(copy);

  double half = 2.5;
  cases[2].value->setValue(&half);
  copy = cases[2].value->getValueCopy();
  // 2.5 is exact both in binary and in short decimal form, so the round trip can be compared
  // without a tolerance.
  EXPECT_EQ(*static_cast<double*>(copy), 2.5);
  cases[2].value->freeValueCopy(copy);

  char* words = strDup("typed");
  // The value of a text type is itself a char pointer, so the address of that pointer is passed.
  // The string is deleted before the text is read back, which shows that the control keeps its own
  // copy.
  cases[3].value->setValue(&words);
  delete[] words;
  EXPECT_EQ(windowText(ownerOf(cases[3].value)->hwnd()), "typed");
  // The controls belong to the frame and go with it.
}

TEST_F(TypeEditors, FlagButtonAndProgressTypesMakeTheirControlOnlyWithoutAPosition) {
  RecordingFrame frame;
  HFlagType flag;
  EXPECT_EQ(flag.createEditor(&frame, 1, 2, 3, 4), nullptr);
  HValueHolderBase* check = flag.createEditorDefault(&frame);
  ASSERT_NE(ownerOf(check), nullptr);
  std::int32_t on = 1;
  check->setValue(&on);
  void* copy = check->getValueCopy();
  EXPECT_EQ(*static_cast<std::int32_t*>(copy), 1);
  check->freeValueCopy(copy);

  int pressed = 0;
  // The lambda captures nothing, so it can turn into a plain function pointer; the counter reaches
  // it as the argument.
  HButtonType button("&Go", new HMethodCallback(&pressed, [](void* counter) {
                       ++*static_cast<int*>(counter);
                       return 0;
                     }));
  EXPECT_EQ(button.createEditor(&frame, 1, 2, 3, 4), nullptr);
  HValueHolderBase* push = button.createEditorDefault(&frame);
  ASSERT_NE(ownerOf(push), nullptr);
  EXPECT_EQ(windowText(push->owner()->hwnd()), "&Go");
  // A push button holds no value, so there is no copy to free.
  EXPECT_EQ(push->getValueCopy(), nullptr);
  // Made at no size: a layout places it. A click needs a button to click on.
  push->owner()->move(10, 10, 80, 24);
  SendMessageA(push->owner()->hwnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(pressed, 1);

  HProgressType progressType(20);
  EXPECT_EQ(progressType.createEditor(&frame, 1, 2, 3, 4), nullptr);
  HValueHolderBase* progress = progressType.createEditorDefault(&frame);
  ASSERT_NE(ownerOf(progress), nullptr);
  double half = 0.5;
  progress->setValue(&half);
  copy = progress->getValueCopy();
  EXPECT_EQ(*static_cast<double*>(copy), 0.5);
  progress->freeValueCopy(copy);
}

TEST_F(TypeEditors, ViewsWithoutTheirControlsYetReportThemMissing) {
  RecordingFrame frame;
  const HEnumItem choices[] = {{'A', "one"}, {'B', nullptr}};
  HEnumIntegerType choice(choices);
  const std::function<void*()> asks[] = {
      [&] { return choice.createEditor(&frame, 0, 0, 50, 20); },
  };
  for (const auto& ask : asks) {
    // Read anew before each request and compared as a difference, since earlier requests may
    // already have raised the count.
    int before = missingTypeViewCount();
    EXPECT_EQ(ask(), nullptr);
    EXPECT_EQ(missingTypeViewCount(), before + 1);
    EXPECT_NE(std::strstr(lastMissingTypeView(), "the installed views have none"), nullptr) << lastMissingTypeView();
  }
}

TEST_F(TypeEditors, LayoutItemsShowNumbersTruncatedAndTexts) {
  HIntegerType integer(0);
  struct Case {
    double value;
    const char* shown;
  };
  // Decimals are cut off towards zero: -2.9 shows as -2, where rounding down or to the nearest
  // would give -3.
  const Case cases[] = {{2.9, "2"}, {-2.9, "-2"}, {0.0, "0"}};
  for (const Case& c : cases) {
    std::unique_ptr<HLayoutItem> item(integer.createLayoutItemForReal(c.value, nullptr));
    ASSERT_NE(item, nullptr);
    // The cast is unchecked and holds only as long as the installed views make an HLabelItem for
    // this type.
    EXPECT_STREQ(static_cast<HLabelItem*>(item.get())->text(), c.shown) << c.value;
  }
  std::int32_t number = 1234;
  std::unique_ptr<HLayoutItem> numberItem(integer.createLayoutItem(&number, nullptr));
  EXPECT_STREQ(static_cast<HLabelItem*>(numberItem.get())->text(), "1234");

  HStringType text(0, 30, 1);
  char hello[] = "hello";
  // As with the editors, the address of a char pointer is passed. The characters stand in a local
  // array, so the item must not free them.
  char* block = hello;
  std::unique_ptr<HLayoutItem> textItem(text.createLayoutItem(&block, nullptr));
  EXPECT_STREQ(static_cast<HLabelItem*>(textItem.get())->text(), "hello");
}

TEST_F(TypeEditors, GridCellsComeFromTheInstalledViews) {
  HIntegerType integer(0);
  std::int32_t seven = 7;
  int before = missingTypeViewCount();
  std::unique_ptr<HGridCell> cell(integer.createCell(&seven));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(missingTypeViewCount(), before);
  // text() gives an array that the caller has to free.
  std::unique_ptr<char[]> text(cell->text());
  EXPECT_STREQ(text.get(), "7");
}
