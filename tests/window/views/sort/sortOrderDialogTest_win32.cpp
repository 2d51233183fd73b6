/*
 * Drives the sort order editor alone and then inside the dialog that a grid opens on a double
 * click on its header. Column settings are the shared state: the editor reads sort numbers and
 * directions from them, shows one row per sorted column, and writes them back when it is applied,
 * after which the grid orders its rows anew. The editor tests set row choices directly or by key
 * messages, while the dialog tests script the clicks in advance. Choice 0 in a row means no
 * sorting, and column choices count from 1.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "foundation/datamodel/HDataType.h"
#include "foundation/datamodel/HTableMapping.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/text/heapStrings.h"
#include "tests/support/dialogScripter.h"
#include "tests/window/controls/controlHarness.h"
#include "window/controls/HRadioChoicer.h"
#include "window/core/HWindowTypeViews.h"
#include "window/core/frameDialogProc.h"
#include "window/core/startup.h"
#include "window/forms/HForm.h"
#include "window/forms/HPageDialog.h"
#include "window/views/grid/HGridView.h"
#include "window/views/lists/HPopupList.h"
#include "window/views/lists/HPrecisionChoice.h"
#include "window/views/sort/HSortOrderEditor.h"
#include "window/views/sort/HSortOrderType.h"

namespace {
// The rows' choices as "3 1 0".
std::string choices(const HSortOrderEditor& editor) {
  std::string out;
  for (int i = 0; i < editor.rowCount(); ++i) out += (i ? " " : "") + std::to_string(editor.choiceAt(i)->selected());
  return out;
}

std::string sortNumbers(const HGridSettings& settings) {
  std::string out;
  for (int i = 0; i < settings.items.count(); ++i)
    out += (i ? " " : "") + std::string(settings.items.at(i)->columnName()) + "=" +
           std::to_string(settings.items.at(i)->sortno());
  return out;
}

// The direction choicer a row's form shows.
HRadioChoicer* directionOf(const HSortOrderEditor& editor, int row) {
  // A row that names no column may have no form, and a form's field may have no editor yet; both
  // give null, so callers can test for a missing direction.
  HForm* form = editor.directionAt(row);
  if (!form || !form->fieldAt(0)->editor) return nullptr;
  return static_cast<HRadioChoicer*>(form->fieldAt(0)->editor->owner());
}

// Picks an entry of the choice's list as a user does: open, move, Enter.
void choose(HPrecisionChoice* choice, int index) {
  choice->openPopup();
  ASSERT_NE(choice->popupList(), nullptr);
  HWND list = choice->popupList()->hwnd();
  for (int i = 0; i < 10; ++i) SendMessageA(list, WM_KEYDOWN, VK_UP, 0);
  for (int i = 0; i < index; ++i) SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
  settleMessages();
}

struct Settings {
  Settings(std::initializer_list<std::pair<const char*, int>> columns) {
    for (const auto& [name, sortno] : columns) grid.items.add(new HColumnSetting(name, sortno, 1, -1));
  }
  HGridSettings grid;
};
}  // namespace

TEST(HSortOrderEditor, SortedItemsComeFirstThenEmptyRowsUpToThree) {
  installWindowTypeViews();
  RecordingFrame frame;
  Settings settings{{"a", 2}, {"b", 0}, {"c", 1}};
  // 0 stands for descending; c keeps the direction its setting was created with, which shows as
  // ascending.
  settings.grid.items.at(0)->sortorder = 0;
  HSortOrderEditor editor(&frame);
  editor.valueHolder()->setValue(&settings.grid.items);
  // The choices are 0 for no sorting, then a, b and c as 1 to 3. Column c has sort number 1 and
  // leads with 3, a follows with 1, b is unsorted and gets no row, and an empty row fills up to
  // three.
  EXPECT_EQ(choices(editor), "3 1 0");
  ASSERT_EQ(editor.choiceTexts().count(), 4);
  EXPECT_STREQ(editor.choiceTexts().at(0), "No sorting");
  EXPECT_STREQ(editor.choiceTexts().at(3), "c");
  ASSERT_NE(directionOf(editor, 1), nullptr);
  EXPECT_EQ(directionOf(editor, 0)->selected(), 1) << "c ascending";
  EXPECT_EQ(directionOf(editor, 1)->selected(), 0) << "a descending";
  EXPECT_EQ(sortNumbers(settings.grid), "a=2 b=0 c=1") << "showing changes nothing";
  EXPECT_GT(editor.width(), 0);
  EXPECT_GT(editor.height(), 0);

  Settings sorted{{"x", 1}, {"y", 2}, {"z", 3}};
  editor.valueHolder()->setValue(&sorted.grid.items);
  EXPECT_EQ(choices(editor), "1 2 3 0") << "always one empty row at the end";

  HPtrArray<HColumnSetting> none;
  // With no columns the list of texts shrinks to its "No sorting" entry, so nothing from the array
  // shown before is left over.
  editor.valueHolder()->setValue(&none);
  EXPECT_EQ(choices(editor), "0 0 0");
  EXPECT_EQ(editor.choiceTexts().count(), 1);
  EXPECT_EQ(editor.directionAt(0), nullptr);
}

TEST(HSortOrderEditor, ChoosingAColumnInTheLastRowAddsARow) {
  installWindowTypeViews();
  RecordingFrame frame;
  Settings settings{{"a", 0}, {"b", 0}};
  HSortOrderEditor editor(&frame);
  editor.valueHolder()->setValue(&settings.grid.items);
  ASSERT_EQ(editor.rowCount(), 3);
  const int height = editor.height();
  choose(editor.choiceAt(2), 0);
  EXPECT_EQ(editor.rowCount(), 3) << "\"No sorting\" in the last row adds none";
  // Entry 2 is b. Filling the last row makes a fourth, empty one below it, and the row at 2 is no
  // longer the last.
  choose(editor.choiceAt(2), 2);
  EXPECT_EQ(editor.rowCount(), 4);
  EXPECT_GT(editor.height(), height);
  choose(editor.choiceAt(1), 1);
  EXPECT_EQ(editor.rowCount(), 4) << "only the last row grows the list";
  EXPECT_EQ(choices(editor), "0 1 2 0");
}

TEST(HSortOrderEditor, ApplyingNumbersRowsAndTakesEachColumnOnce) {
  installWindowTypeViews();
  RecordingFrame frame;
  Settings settings{{"a", 0}, {"b", 0}, {"c", 5}};
  HSortOrderEditor editor(&frame);
  editor.valueHolder()->setValue(&settings.grid.items);
  struct Case {
    std::vector<int> rows;
    const char* expected;
  };
  // A column's number is the place of its row plus one, and empty rows still count: in the first
  // case b in the third row gets 3, not 2. When a column is named twice the first row wins, so 2 2
  // 0 gives b only 1. A column no row names goes to 0, as c does from its initial 5.
  const Case cases[] = {
      {{1, 0, 2}, "a=1 b=3 c=0"},
      {{2, 2, 0}, "a=0 b=1 c=0"},
      {{3, 1, 3}, "a=2 b=0 c=1"},
      {{0, 0, 0}, "a=0 b=0 c=0"},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < c.rows.size(); ++i) editor.choiceAt(static_cast<int>(i))->setIndex(c.rows[i]);
    // Called for its effect: the rows are written into the settings already in hand, so there is
    // no copy to return.
    EXPECT_EQ(editor.valueHolder()->getValueCopy(), nullptr);
    EXPECT_EQ(sortNumbers(settings.grid), c.expected);
  }
  // The direction of the row goes to the column it names; the others keep
  // theirs.
  editor.choiceAt(0)->setIndex(2);
  editor.choiceAt(1)->setIndex(0);
  editor.choiceAt(2)->setIndex(0);
  directionOf(editor, 0)->select(0);
  directionOf(editor, 1)->select(1);
  const std::int32_t aBefore = settings.grid.items.at(0)->sortorder;
  editor.applyRows();
  EXPECT_EQ(settings.grid.items.at(1)->sortorder, 0);
  EXPECT_EQ(settings.grid.items.at(0)->sortorder, aBefore);
}

namespace {
// The mapping reaches the fields by their byte offsets, so this stays a plain struct with a raw
// character pointer.
struct Site {
  char* name;
  std::int32_t visits;
};

// Supplies four rows, a mapping of two columns and settings that sort by name, shared by the
// dialog tests. Alpha and bravo both have 10 visits, so a sort by visits alone leaves a tie to
// settle.
class SortDialogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    installWindowTypeViews();
    installCallQueuePoster();
    const char* names[] = {"delta", "alpha", "charlie", "bravo"};
    const std::int32_t visits[] = {4, 10, 7, 10};
    for (int i = 0; i < 4; ++i) sites.push_back({strDup(names[i]), visits[i]});
    // The addresses are taken only once the vector is full, since adding more sites could move
    // them and leave the rows pointing at freed memory.
    for (Site& site : sites) rows.add(&site);
    mapping.addColumn("Name", offsetof(Site, name), kBindingString);
    mapping.addColumn("Visits", offsetof(Site, visits), 1);
    settings.items.add(new HColumnSetting("Name", 1, 1, -1));
  }
  void TearDown() override {
    // The names were allocated by strDup and the rows array is not relied on to release them.
    for (Site& site : sites) delete[] site.name;
  }
  std::vector<int> shownRows(const HGridView& grid) {
    // Lists row numbers in display order, so the first entry is the row shown at the top.
    std::vector<int> out;
    for (int p = 0; p < grid.order().count(); ++p) out.push_back(grid.order().rowAt(p));
    return out;
  }
  static HSortOrderEditor* editorOf(HWND dialog) {
    // Goes from the window to its page, then to the editor behind the form's first field. The
    // casts are not checked at run time, so this is only for the sort order dialog.
    auto* page = static_cast<HPageDialog*>(findDialogObject(dialog));
    if (!page || !page->form()->fieldAt(0) || !page->form()->fieldAt(0)->editor) return nullptr;
    return static_cast<HSortOrderEditor*>(page->form()->fieldAt(0)->editor->owner());
  }
  // The entry of a column among the choices: its setting's place plus one.
  int choiceOf(const char* column) const { return settings.items.indexOf(settings.find(column)) + 1; }
  void doubleClickHeader(HGridView& grid) {
    SendMessageA(grid.header().hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    settleMessages();
  }

  std::vector<Site> sites;
  HPtrArray<void> rows;
  HTableMapping mapping;
  HGridSettings settings;
};

// Records the grid's events by code.
class CodeLog : public HListener {
 public:
  int handleMessage(HMessage* message) override {
    // The type is tested before the cast, because other kinds of message need not be grid events.
    if (message->type == kChangeMessageType) codes.push_back(static_cast<HGridEvent*>(message)->code);
    return 0;
  }
  std::vector<int> codes;
};
}  // namespace

TEST_F(SortDialogFixture, HeaderDoubleClickSortsByTheChosenKeys) {
  RecordingFrame frame;
  HGridView grid(&frame, &rows, &mapping, &settings, 0, 0, 300, 150);
  settleMessages();
  // Alpha, bravo, charlie and delta are the rows 1, 3, 2 and 0.
  EXPECT_EQ(shownRows(grid), (std::vector<int>{1, 3, 2, 0})) << "by name";
  CodeLog log;
  grid.link(&log);
  DialogScripter scripter;
  // The step has to be registered before the double click, because the dialog opens, is filled in
  // and closes within that call.
  scripter.on("Sort order", [&](HWND dialog) {
    HSortOrderEditor* editor = editorOf(dialog);
    if (!editor) return;
    // Visits descending first, then the names ascending.
    editor->choiceAt(0)->setIndex(choiceOf("Visits"));
    directionOf(*editor, 0)->select(0);
    editor->choiceAt(1)->setIndex(choiceOf("Name"));
    directionOf(*editor, 1)->select(1);
    // Paints frame and children at once, so that the saved picture already shows the new choices.
    RedrawWindow(dialog, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    DialogScripter::savePng(dialog, "sort-order-dialog.png");
    EXPECT_TRUE(DialogScripter::click(dialog, "&Ok"));
  });
  doubleClickHeader(grid);
  EXPECT_FALSE(scripter.stuck());
  EXPECT_EQ(scripter.stepsLeft(), 0);
  EXPECT_EQ(settings.find("Visits")->sortno(), 1);
  EXPECT_EQ(settings.find("Visits")->sortorder, 0);
  EXPECT_EQ(settings.find("Name")->sortno(), 2);
  // Ten visits put alpha and bravo first, with the names breaking the tie, then charlie with 7 and
  // delta with 4. This happens to equal the order by name, so the sort keys are checked as well to
  // show that the sort really changed.
  EXPECT_EQ(shownRows(grid), (std::vector<int>{1, 3, 2, 0}));
  ASSERT_EQ(grid.sortKeys().count(), 2);
  EXPECT_EQ(grid.sortKeys().at(0)->column, 1);
  EXPECT_EQ(grid.sortKeys().at(0)->ascending, 0);
  // Lets queued notices reach the log before it is searched.
  settleMessages();
  EXPECT_NE(std::find(log.codes.begin(), log.codes.end(), HGridEvent::kSortChanged), log.codes.end());

  // Visits ascending alone: delta (4), charlie (7), then alpha and bravo in
  // their row order.
  DialogScripter again;
  again.on("Sort order", [&](HWND dialog) {
    HSortOrderEditor* editor = editorOf(dialog);
    if (!editor) return;
    // The first row still names Visits from the dialog accepted before, so only its direction
    // changes; clearing the second row takes Name out of the sort.
    directionOf(*editor, 0)->select(1);
    editor->choiceAt(1)->setIndex(0);
    EXPECT_TRUE(DialogScripter::click(dialog, "&Ok"));
  });
  doubleClickHeader(grid);
  EXPECT_FALSE(again.stuck());
  EXPECT_EQ(shownRows(grid), (std::vector<int>{0, 2, 1, 3}));
  EXPECT_EQ(settings.find("Name")->sortno(), 0);
  // The log is declared after the grid and so is destroyed first; it must be unlinked while both
  // exist.
  grid.unlink(&log);
}

TEST_F(SortDialogFixture, CancelLeavesSettingsAndGridAlone) {
  RecordingFrame frame;
  HGridView grid(&frame, &rows, &mapping, &settings, 0, 0, 300, 150);
  settleMessages();
  const std::vector<int> before = shownRows(grid);
  DialogScripter scripter;
  scripter.on("Sort order", [&](HWND dialog) {
    // A choice is really changed before cancelling, otherwise unchanged settings would prove
    // nothing.
    if (HSortOrderEditor* editor = editorOf(dialog)) editor->choiceAt(0)->setIndex(choiceOf("Visits"));
    EXPECT_TRUE(DialogScripter::click(dialog, "&Cancel"));
  });
  doubleClickHeader(grid);
  EXPECT_FALSE(scripter.stuck());
  EXPECT_EQ(scripter.stepsLeft(), 0);
  // Visits was chosen in the first row but keeps 0, and Name is still the only sorted column.
  EXPECT_EQ(sortNumbers(settings), "Visits=0 Name=1");
  EXPECT_EQ(shownRows(grid), before);

  // Without settings there is no dialog to open.
  HGridView bare(&frame, &rows, &mapping, nullptr, 0, 0, 300, 150);
  settleMessages();
  DialogScripter none(1500);
  // Should a dialog open after all, this step would close it and be used up; one step left
  // therefore means that none appeared.
  none.on("Sort order", [](HWND dialog) { DialogScripter::click(dialog, "&Cancel"); });
  doubleClickHeader(bare);
  EXPECT_EQ(none.stepsLeft(), 1);
}
