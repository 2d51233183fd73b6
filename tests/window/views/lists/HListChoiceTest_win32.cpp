/*
 * Drives list choices with real window messages and checks what is selected, what is accepted and
 * who destroys whom. Values pass through a value interface: setValue takes the address of a value,
 * and getValueCopy returns a block that goes back to freeValueCopy. For an object choice that
 * value is a pointer to the chosen row, for a plain popup list it is an index. Accept keys are
 * posted rather than sent, so a test must run the deferred calls before counting them.
 */
#include "window/views/lists/HListChoice.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "foundation/datamodel/HDataType.h"
#include "foundation/datamodel/HMemberBinding.h"
#include "foundation/datamodel/HTableMapping.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/HNotifyMessage.h"
#include "tests/window/controls/controlHarness.h"
#include "window/core/HWindowTypeViews.h"
#include "window/views/grid/HGridView.h"
#include "window/views/lists/HObjectListType.h"
#include "window/views/lists/HPopupList.h"
#include "window/views/lists/HPopupListEditor.h"

namespace {
struct Language {
  const char* name;
};

// Counts the accept keys a window posts.
class AcceptLog : public HListener {
 public:
  int handleMessage(HMessage* message) override {
    if (message->type == kKeyEventType && static_cast<HKeyEvent*>(message)->key == kKeyAccept) ++accepts;
    return 0;
  }
  // Runs the queued calls first, since a posted accept has not reached handleMessage yet, then
  // resets the count. Each call thus reports just the accepts since the one before, which lets a
  // test check separate steps.
  int taken() {
    HDeferredCalls::instance().runAll();
    const int n = accepts;
    accepts = 0;
    return n;
  }
  int accepts = 0;
};

// Two rows and one text column shared by the tests. The rows array holds pointers to the fixture's
// own objects, so results can be compared by address.
class LanguageList : public ::testing::Test {
 protected:
  void SetUp() override {
    installWindowTypeViews();
    rows.add(&english);
    rows.add(&russian);
    mapping.addColumn("Language", offsetof(Language, name), kBindingString);
  }
  // The copied block contains a pointer to the row, not the row itself. The pointer is taken out
  // before the block is freed, and it stays valid because the row belongs to the fixture.
  const Language* chosen(HListChoice& choice) {
    void* copy = choice.valueInterface()->getValueCopy();
    const auto* object = static_cast<const Language*>(*static_cast<void**>(copy));
    choice.valueInterface()->freeValueCopy(copy);
    return object;
  }

  Language english{"ENGLISH"};
  Language russian{"RUSSIAN"};
  HPtrArray<void> rows;
  HTableMapping mapping;
};
}  // namespace

TEST_F(LanguageList, ChosenByKeyboardAndByDoubleClick) {
  struct Case {
    const char* how;
    const Language* start;
    const Language* expected;
  };
  const Case cases[] = {
      {"down enter", &english, &russian}, {"up enter", &russian, &english}, {"double click", &english, &russian}};
  for (const Case& c : cases) {
    RecordingFrame frame;
    HListChoice choice(&frame, &rows, &mapping, nullptr, 0, 0, 200, 120);
    ASSERT_NE(choice.grid(), nullptr);
    AcceptLog log;
    choice.grid()->link(&log);
    // setValue wants the address of the pointer, so the start row is first put in a variable of
    // its own.
    const void* start = c.start;
    choice.valueInterface()->setValue(&start);
    EXPECT_EQ(chosen(choice), c.start) << c.how;
    HWND body = choice.grid()->body().hwnd();
    const std::string how = c.how;
    if (how == "double click") {
      // Column 0, row 1 is the Russian row. The small offsets put the point inside the cell
      // instead of on its edge.
      const HBox box = choice.grid()->body().visibleCellBox(0, 1);
      const LPARAM point = MAKELPARAM(box.left + 5, box.top + 3);
      SendMessageA(body, WM_LBUTTONDOWN, MK_LBUTTON, point);
      SendMessageA(body, WM_LBUTTONUP, 0, point);
      // A single press chooses but does not accept.
      EXPECT_EQ(log.taken(), 0) << c.how;
      SendMessageA(body, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    } else {
      // One arrow key is enough to get from either row to the other; Enter then accepts without
      // moving the selection.
      SendMessageA(body, WM_KEYDOWN, how == "down enter" ? VK_DOWN : VK_UP, 0);
      SendMessageA(body, WM_KEYDOWN, VK_RETURN, 0);
    }
    EXPECT_EQ(log.taken(), 1) << c.how;
    EXPECT_EQ(chosen(choice), c.expected) << c.how;
    // log is declared after choice and so is destroyed before it; it is taken off the grid while
    // both still exist.
    choice.grid()->unlink(&log);
  }
}

TEST_F(LanguageList, SingleColumnFillsTheGridAndUnknownObjectsSelectTheFirst) {
  RecordingFrame frame;
  HListChoice choice(&frame, &rows, &mapping, nullptr, 0, 0, 200, 120);
  // Calls still queued run first, so the width is compared after any deferred layout.
  HDeferredCalls::instance().runAll();
  EXPECT_EQ(choice.grid()->body().columnWidth(0), choice.grid()->client().cx);
  Language other{"GERMAN"};
  const void* stranger = &other;
  const void* second = &russian;
  // Selecting the second row first makes the fallback visible: the stranger has to move the
  // selection back to the first row, not merely leave it there.
  choice.valueInterface()->setValue(&second);
  choice.valueInterface()->setValue(&stranger);
  EXPECT_EQ(chosen(choice), &english);
  EXPECT_EQ(choice.valueInterface()->owner(), choice.grid());
}

TEST_F(LanguageList, TheGridGoesOnceWhicheverOwnerGoesFirst) {
  {
    // The parent's window tree first: the field is told and lets go.
    auto* frame = new RecordingFrame;
    HGridField field(frame, &rows, &mapping, nullptr, 0, 0, 200, 120);
    ASSERT_NE(field.grid(), nullptr);
    delete frame;
    EXPECT_EQ(field.grid(), nullptr);
    // The value can still be read after the grid has gone; the block then holds a null array
    // pointer.
    void* copy = field.valueInterface()->getValueCopy();
    EXPECT_EQ(*static_cast<HPtrArray<void>**>(copy), nullptr);
    field.valueInterface()->freeValueCopy(copy);
  }
  {
    RecordingFrame frame;
    {
      HGridField field(&frame, &rows, &mapping, nullptr, 0, 0, 200, 120);
      EXPECT_EQ(frame.children().count(), 1);
      void* copy = field.valueInterface()->getValueCopy();
      // A grid field's value is the whole row array, not one chosen row.
      EXPECT_EQ(*static_cast<HPtrArray<void>**>(copy), &rows);
      field.valueInterface()->freeValueCopy(copy);
    }
    // The field took its grid out of the frame.
    EXPECT_EQ(frame.children().count(), 0);
  }
}

namespace {
// Notes the destruction of what it listens to.
class GoneLog : public HListener {
 public:
  int handleMessage(HMessage* message) override {
    if (message->type == kNotifyMessageType && static_cast<HNotifyMessage*>(message)->code == kNotifyDestroyed) ++gone;
    return 0;
  }
  int gone = 0;
};
}  // namespace

// A form deletes its editors' windows; the choice its list type made for
// it goes with the grid instead of staying behind.
TEST_F(LanguageList, AChoiceMadeByItsTypeGoesWithItsGrid) {
  RecordingFrame frame;
  HObjectListType type(new HMemberBinding(0, 1), &rows, &mapping, nullptr, 40, 10);
  HValueHolderBase* editor = type.createEditor(&frame, 0, 0, 200, 120);
  ASSERT_NE(editor, nullptr);
  auto* grid = dynamic_cast<HGridView*>(editor->owner());
  ASSERT_NE(grid, nullptr);
  HListChoice* choice = nullptr;
  // createEditor returns the value interface, whose owner is the grid. The choice behind it is
  // reached through the grid's listeners, where it is registered to follow the grid.
  for (int i = 0; i < grid->listeners().count(); ++i)
    if (auto* found = dynamic_cast<HListChoice*>(grid->listeners().at(i))) choice = found;
  ASSERT_NE(choice, nullptr);
  GoneLog log;
  choice->link(&log);
  // Deleting the grid must destroy the choice exactly once, which log counts, and also take the
  // grid out of the frame.
  delete grid;
  EXPECT_EQ(log.gone, 1);
  EXPECT_EQ(frame.children().count(), 0);
}

TEST(HPopupList, KeysAndMouseSelectWithinTheList) {
  RecordingFrame frame;
  HPtrArray<char> items;
  const char* texts[] = {"red", "green", "blue"};
  for (const char* text : texts) items.add(const_cast<char*>(text));
  HPopupList list(&frame, &items, 0, 0, 120, 200, 0);
  AcceptLog log;
  list.link(&log);
  EXPECT_EQ(list.selected(), 0);
  // At most as high as its rows (and a frame allowance).
  EXPECT_LT(list.height(), 200);
  // Up on the first item stays at 0, and three Downs in a list of three stop at 2: the selection
  // does not wrap.
  SendMessageA(list.hwnd(), WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(list.selected(), 0);
  SendMessageA(list.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(list.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(list.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(list.selected(), 2);
  SendMessageA(list.hwnd(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(log.taken(), 1);
  const HBox first = list.visibleCellBox(0, 0);
  // Moving the mouse with no button held is enough to select the row under it.
  SendMessageA(list.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(first.left + 3, first.top + 2));
  EXPECT_EQ(list.selected(), 0);
  const HBox second = list.visibleCellBox(0, 1);
  // Unlike the grid above, a single press and release both selects and accepts.
  SendMessageA(list.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.left + 3, second.top + 2));
  SendMessageA(list.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(second.left + 3, second.top + 2));
  EXPECT_EQ(list.selected(), 1);
  EXPECT_EQ(log.taken(), 1);
  void* copy = list.valueInterface()->getValueCopy();
  EXPECT_EQ(*static_cast<std::int32_t*>(copy), 1);
  list.valueInterface()->freeValueCopy(copy);
  // An index past the end is held to the last item, so 7 becomes 2.
  const std::int32_t last = 7;
  list.valueInterface()->setValue(&last);
  EXPECT_EQ(list.selected(), 2);
  list.unlink(&log);

  HPtrArray<char> none;
  // An empty list also reports 0, so selected() alone does not prove that there is an item.
  HPopupList empty(&frame, &none, 0, 0, 120, 200, 0);
  EXPECT_EQ(empty.selected(), 0);
}

TEST(HPopupListEditor, ItemZeroStandsForNoValueAndTheOthersForTheValues) {
  RecordingFrame frame;
  const char* texts[] = {"(none)", "small", "medium", "large"};
  HPtrArray<char> items;
  for (const char* text : texts) items.add(const_cast<char*>(text));
  int small = 1, medium = 2, large = 3, stranger = 4;
  HPtrArray<void> values;
  for (int* value : {&small, &medium, &large}) values.add(value);
  // There is one text more than there are values: item 0 has no value, and item i stands for the
  // value at i - 1.
  HPopupListEditor list(&frame, &items, &values, 0, 0, 120, 200, 0);
  HValueHolderBase* value = list.valueInterface();
  EXPECT_EQ(value->owner(), &list);
  struct Case {
    void* set;
    int selected;
    void* read;
  };
  // A stranger selects item 0 and reads back as null; the unknown pointer is not kept. The last
  // case leaves item 2 selected, so the click below really has to change something.
  const Case cases[] = {
      {&large, 3, &large}, {&small, 1, &small}, {nullptr, 0, nullptr}, {&stranger, 0, nullptr}, {&medium, 2, &medium}};
  for (const Case& c : cases) {
    void* block = c.set;
    value->setValue(&block);
    EXPECT_EQ(list.selected(), c.selected);
    void* copy = value->getValueCopy();
    EXPECT_EQ(*static_cast<void**>(copy), c.read);
    value->freeValueCopy(copy);
  }
  // A click on item 0 reads back as no value.
  const HBox first = list.visibleCellBox(0, 0);
  SendMessageA(list.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.left + 3, first.top + 2));
  void* copy = value->getValueCopy();
  EXPECT_EQ(*static_cast<void**>(copy), nullptr);
  value->freeValueCopy(copy);
}
