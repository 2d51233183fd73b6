/*
 * Drives the drop-down fields through opening, choosing and closing, with real messages to their
 * popup windows. A choice passes from the popup's list or tree to the field, which closes the
 * popup, shows the new item, changes its value and tells its listeners. Part of this happens after
 * the key or click has returned, so the tests call settleMessages before they look at the result.
 * Values pass by address through the field's value holder, and a copy read from it must be freed
 * by the same holder. Popup windows are also counted in a list shared by the whole program.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <cstddef>
#include "foundation/datamodel/HMemberBinding.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/notify/HDeferredCalls.h"
#include "tests/support/dialogScripter.h"
#include "tests/window/controls/controlHarness.h"
#include "tests/window/views/tree/treeTestNodes.h"
#include "window/controls/HLabel.h"
#include "window/controls/HStringEditor.h"
#include "window/core/HPopupWindow.h"
#include "window/core/HWindowTypeViews.h"
#include "window/core/screenMetrics.h"
#include "window/views/lists/HComboEditor.h"
#include "window/views/lists/HEnumDropDown.h"
#include "window/views/lists/HEnumDropDownField.h"
#include "window/views/lists/HEnumType.h"
#include "window/views/lists/HHistoryCombo.h"
#include "window/views/lists/HHistoryList.h"
#include "window/views/lists/HLookupField.h"
#include "window/views/lists/HLookupType.h"
#include "window/views/lists/HPopupList.h"
#include "window/views/lists/HPrecisionChoice.h"
#include "window/views/panels/HImageButton.h"
#include "window/views/tree/HTreeChoiceType.h"
#include "window/views/tree/HTreeView.h"

namespace {
// Builds the pointer array that the fields take. The const_cast just fits the array's element
// type, and the texts must outlive the object.
struct Texts {
  explicit Texts(std::initializer_list<const char*> texts) {
    for (const char* text : texts) items.add(const_cast<char*>(text));
  }
  HPtrArray<char> items;
};

std::string shownText(HItemDropDown& field) { return taken(field.shownControl()->getText()); }

// Opens the field's popup, moves down the list and accepts with Enter.
void chooseBelow(HItemDropDown& field, int steps) {
  field.openPopup();
  // A fatal assertion in a helper leaves just the helper, so the calling test goes on and fails at
  // its own checks.
  ASSERT_NE(field.popupList(), nullptr);
  HWND list = field.popupList()->hwnd();
  for (int i = 0; i < steps; ++i) SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
  // Accepting is finished by queued messages; without this the caller could still see the old item
  // and an open popup.
  settleMessages();
}
}  // namespace

TEST(HEnumDropDown, IndexesAreClampedAndShown) {
  RecordingFrame frame;
  Texts colours{"red", "green", "blue"};
  HEnumDropDown field(&frame, &colours.items, 1, 0, nullptr);
  EXPECT_EQ(field.selected(), 1);
  EXPECT_EQ(shownText(field), "green");
  struct Case {
    int index;
    int selected;
    const char* text;
  };
  // An index past the end becomes the last item, so 5 and 3 both give 2. A negative one becomes
  // -1, which means nothing is selected and shows an empty text.
  const Case cases[] = {{5, 2, "blue"}, {-3, -1, ""}, {0, 0, "red"}, {3, 2, "blue"}};
  for (const Case& c : cases) {
    field.setIndex(c.index);
    EXPECT_EQ(field.selected(), c.selected) << c.index;
    EXPECT_EQ(shownText(field), c.text) << c.index;
  }
  // With no items even index 0 becomes -1, unlike HPopupList, which reports 0 when empty.
  Texts none{};
  HEnumDropDown empty(&frame, &none.items, 0, 0, nullptr);
  EXPECT_EQ(empty.selected(), -1);
}

TEST(HEnumDropDown, AcceptingClosesThePopupAndTellsChangedThenAccept) {
  RecordingFrame frame;
  Texts colours{"red", "green", "blue"};
  HPrecisionChoice field(&frame, &colours.items, 0, 0, nullptr);
  field.move(10, 10, 160, field.height());
  settleMessages();
  EventLog log;
  field.link(&log);
  // The popup list is shared by the program, so the test compares with the count before opening
  // instead of with a fixed number.
  const int popupsBefore = popupWindows().count();
  field.openPopup();
  ASSERT_NE(field.popupWindow(), nullptr);
  field.openPopup();
  EXPECT_EQ(popupWindows().count(), popupsBefore + 1) << "a second press opens no second popup";
  ASSERT_NE(field.popupList(), nullptr);
  EXPECT_EQ(field.popupList()->selected(), 0) << "the list opens on the current item";
  // Right under the field, as wide as it at least.
  RECT fieldRect;
  RECT popupRect;
  GetWindowRect(field.hwnd(), &fieldRect);
  GetWindowRect(field.popupWindow()->hwnd(), &popupRect);
  EXPECT_EQ(popupRect.left, fieldRect.left);
  EXPECT_EQ(popupRect.top, fieldRect.bottom);
  EXPECT_EQ(popupRect.right - popupRect.left, field.client().cx - 2);

  HWND list = field.popupList()->hwnd();
  // The list opened on item 0, so two Downs lead to item 2, "blue".
  SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
  settleMessages();
  EXPECT_EQ(field.popupWindow(), nullptr);
  EXPECT_EQ(field.popupList(), nullptr);
  EXPECT_EQ(popupWindows().count(), popupsBefore);
  EXPECT_EQ(field.selected(), 2);
  EXPECT_EQ(field.valueHolder()->getInt(), 2);
  EXPECT_EQ(shownText(field), "blue");
  // Other events may lie between these two. Filtering them out checks the order of the pair, and
  // that each came exactly once.
  std::vector<std::string> told;
  for (const std::string& event : log.events)
    if (event == "notify 5" || event == "key 257") told.push_back(event);
  EXPECT_EQ(told, (std::vector<std::string>{"notify 5", "key 257"}));

  // Setting the value from outside must update the shown text as well, without the popup.
  field.valueHolder()->setInt(1);
  EXPECT_EQ(shownText(field), "green");
  field.setEnabled(0);
  field.openPopup();
  EXPECT_EQ(field.popupWindow(), nullptr) << "a disabled drop-down does not open";
  field.unlink(&log);
}

TEST(HEnumDropDown, ThePopupGoesWithoutAcceptingWhenDestroyedOrHidden) {
  RecordingFrame frame;
  Texts colours{"red", "green"};
  HEnumDropDown field(&frame, &colours.items, 0, 0, nullptr);
  field.openPopup();
  ASSERT_NE(field.popupWindow(), nullptr);
  // The popup may be destroyed by someone other than its field. The field has to forget both
  // window and content, or the next openPopup would work with dead pointers.
  delete field.popupWindow();
  EXPECT_EQ(field.popupWindow(), nullptr);
  EXPECT_EQ(field.content(), nullptr);
  field.openPopup();
  ASSERT_NE(field.popupWindow(), nullptr);
  // Hiding the field closes its popup but accepts nothing, so the selection checked below is still
  // 0.
  field.shown(0);
  EXPECT_EQ(field.popupWindow(), nullptr);
  EXPECT_EQ(field.selected(), 0);
  // Going while open takes the popup along.
  const int popupsBefore = popupWindows().count();
  auto* other = new HEnumDropDown(&frame, &colours.items, 0, 0, nullptr);
  other->openPopup();
  EXPECT_EQ(popupWindows().count(), popupsBefore + 1);
  delete other;
  EXPECT_EQ(popupWindows().count(), popupsBefore);
}

TEST(HItemDropDown, PopupAndShownControlKeepTheirBounds) {
  RecordingFrame frame;
  Texts shortTexts{"a", "b"};
  HEnumDropDown wide(&frame, &shortTexts.items, 0, 0, nullptr);
  // 300 is far wider than the texts "a" and "b" need, so the field's own width decides the
  // popup's.
  wide.move(0, 0, 300, wide.height());
  settleMessages();
  wide.openPopup();
  ASSERT_NE(wide.popupWindow(), nullptr);
  EXPECT_EQ(wide.popupWindow()->width(), wide.client().cx - 2) << "short texts: as wide as the field";
  EXPECT_GE(wide.popupWindow()->height(), standardCellSize().cy + 2);
  EXPECT_NE(GetWindowLongW(wide.popupWindow()->hwnd(), GWL_STYLE) & WS_BORDER, 0) << "the open list is framed";
  wide.closePopup();

  const std::string longText(200, 'W');
  Texts longTexts{longText.c_str()};
  // The fourth bound is the popup's maximum width; the other three stay unset and are filled in.
  // The text of 200 letters is wider than 220, so the limit applies.
  HDropBounds bounds{-1, -1, -1, 220};
  HEnumDropDown narrow(&frame, &longTexts.items, 0, 0, &bounds);
  narrow.openPopup();
  ASSERT_NE(narrow.popupWindow(), nullptr);
  EXPECT_EQ(narrow.popupWindow()->width(), 220 - 2) << "a text wider than the maximum is cut to it";
  narrow.closePopup();

  // Unset bounds never resize the shown control; a range does.
  const int labelWidth = narrow.label()->width();
  narrow.showItem("a much longer text than before");
  EXPECT_EQ(narrow.label()->width(), labelWidth);
  // A shown range of 0 to 640 lets the label take the width of its text, as long as that lies
  // within the range.
  HDropBounds ranged{0, 640, -1, -1};
  HEnumDropDown fitted(&frame, &shortTexts.items, 0, 0, &ranged);
  fitted.showItem("a much longer text than before");
  HSize textSize;
  fitted.label()->textSize(textSize);
  EXPECT_EQ(fitted.label()->width(), textSize.cx);
  // The label is resized at once, but the row around it is measured after the queued messages have
  // run: its width is then the text plus the arrow button.
  settleMessages();
  EXPECT_EQ(fitted.width(), textSize.cx + fitted.arrowButton()->bounds.cx) << "the row follows its control";
}

TEST(HEnumDropDownField, ValuesOutsideTheListShowTheEmptyItem) {
  RecordingFrame frame;
  int first = 1;
  int second = 2;
  int stranger = 3;
  HPtrArray<void> values;
  values.add(&first);
  values.add(&second);
  // Item 0 is the empty text for no value, so the texts are one longer than the values and &second
  // is item 2.
  Texts texts{"", "first", "second"};
  HEnumDropDownField field(&frame, &texts.items, &values, 0, nullptr);
  // Reads the object pointer out of the copied block before freeing it, so the block is never used
  // afterwards.
  auto valueOf = [&]() {
    void* copy = field.valueHolder()->getValueCopy();
    void* value = *static_cast<void**>(copy);
    field.valueHolder()->freeValueCopy(copy);
    return value;
  };
  void* pointer = &second;
  field.valueHolder()->setValue(&pointer);
  EXPECT_EQ(field.selected(), 2);
  EXPECT_EQ(shownText(field), "second");
  EXPECT_EQ(valueOf(), &second);
  // The stranger is in no item, so the field falls back to the empty one and reads back as null
  // instead of keeping the pointer.
  pointer = &stranger;
  field.valueHolder()->setValue(&pointer);
  EXPECT_EQ(field.selected(), 0);
  EXPECT_EQ(shownText(field), "");
  EXPECT_EQ(valueOf(), nullptr);
  // The list opens on the empty item 0, so one step down chooses item 1, whose value is &first.
  chooseBelow(field, 1);
  EXPECT_EQ(valueOf(), &first);
}

TEST(HEnumType, ItsFieldMovesTheChosenObjectThroughTheBinding) {
  installWindowTypeViews();
  RecordingFrame frame;
  struct Colour {
    const char* name;
  };
  Colour red{"red"};
  Colour green{"green"};
  HPtrArray<void> values;
  values.add(&red);
  values.add(&green);
  // The id before the pointer shows at the end that the transfer wrote at the offset of colour and
  // nowhere else.
  struct Row {
    std::int32_t id;
    Colour* colour;
  } row{7, &green};
  // Two steps of addressing: the path finds the Colour pointer inside a Row, and the enum type
  // then reads the name of the object it points to.
  HColumnBinding binding("Colour", new HMemberPath(offsetof(Row, colour)),
                         new HEnumType(new HMemberBinding(offsetof(Colour, name), kBindingString), &values, 0, 0));
  HValueHolderBase* editor = binding.createEditorDefault(&frame);
  ASSERT_NE(editor, nullptr);
  // The holder's owner is the field window. Declared after frame, it is deleted first, while its
  // parent still exists.
  std::unique_ptr<HWindow> owner(editor->owner());
  auto* field = static_cast<HEnumDropDownField*>(owner.get());
  // A last argument of 0 moves the value from the row to the editor; the 1 further down moves it
  // back.
  binding.transferValue(&row, editor, 0);
  EXPECT_EQ(shownText(*field), "green");
  field->openPopup();
  ASSERT_NE(field->popupList(), nullptr);
  // Green is item 2 behind the empty item and red, so one Up reaches red.
  SendMessageA(field->popupList()->hwnd(), WM_KEYDOWN, VK_UP, 0);
  SendMessageA(field->popupList()->hwnd(), WM_KEYDOWN, VK_RETURN, 0);
  settleMessages();
  EXPECT_EQ(shownText(*field), "red");
  // Until this call row.colour still points to green: choosing in the popup changes the editor,
  // not the row.
  binding.transferValue(&row, editor, 1);
  EXPECT_EQ(row.colour, &red);
  EXPECT_EQ(row.id, 7);
}

TEST(HEnumType, InAGridCellItIsEditedInAPopupList) {
  RecordingFrame frame;
  struct Colour {
    const char* name;
  };
  Colour red{"red"};
  Colour green{"green"};
  HPtrArray<void> values;
  values.add(&red);
  values.add(&green);
  HEnumType type(new HMemberBinding(offsetof(Colour, name), kBindingString), &values, 0, 0);
  // Given a position and size, the type makes an editor for use inside a grid cell; its value is
  // still a pointer to the chosen object, passed by address.
  HValueHolderBase* editor = type.createEditor(&frame, 0, 0, 120, 80);
  ASSERT_NE(editor, nullptr);
  std::unique_ptr<HWindow> owner(editor->owner());
  void* chosen = &green;
  editor->setValue(&chosen);
  void* copy = editor->getValueCopy();
  EXPECT_EQ(*static_cast<void**>(copy), &green);
  editor->freeValueCopy(copy);
}

namespace {
std::string labelText(HLookupField& field) { return taken(field.label()->getText()); }
}  // namespace

TEST(HLookupField, ATreeInThePopupChoosesTheNode) {
  installWindowTypeViews();
  RecordingFrame frame;
  SmallTree tree;
  HLookupField field(&frame, &tree, nullptr, 0, nullptr);
  EXPECT_EQ(labelText(field), "");
  HTreeNode* beta = tree.node(1);
  // The value is a node pointer, so the address of the variable is passed, not the node.
  field.valueHolder()->setValue(&beta);
  EXPECT_EQ(labelText(field), "beta");
  EventLog log;
  field.link(&log);
  field.openPopup();
  ASSERT_NE(field.treeView(), nullptr);
  EXPECT_EQ(field.treeView()->currentNode(), beta) << "the tree opens on the current node";
  HWND view = field.treeView()->hwnd();
  // Up moves the tree's current node, but the field keeps beta until a choice is accepted.
  SendMessageA(view, WM_KEYDOWN, VK_UP, 0);
  const HTreeNode* above = field.treeView()->currentNode();
  EXPECT_NE(above, beta);
  // A click on the current row accepts it.
  const int row = field.treeView()->currentRow();
  const HPoint origin = field.treeView()->viewOrigin();
  // Row bounds count from the top of the whole outline and mouse positions from the top of the
  // window, so the scroll origin is subtracted. The 2 moves the point inside the row: a row at 40
  // with an origin of 10 is clicked at 32.
  const int y = field.treeView()->outline().row(row).bounds.y - origin.y + 2;
  SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, y));
  SendMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(30, y));
  settleMessages();
  EXPECT_EQ(field.popupWindow(), nullptr);
  EXPECT_EQ(field.node(), above);
  void* copy = field.valueHolder()->getValueCopy();
  EXPECT_EQ(*static_cast<HTreeNode**>(copy), above);
  field.valueHolder()->freeValueCopy(copy);
  EXPECT_NE(std::find(log.events.begin(), log.events.end(), "key 257"), log.events.end());
  field.unlink(&log);

  // The type works on the same tree as the field above, but its new editor has to start with no
  // node chosen.
  HLookupType type(new HMemberBinding(0, kBindingString), &tree, 0);
  HValueHolderBase* editor = type.createEditorDefault(&frame);
  ASSERT_NE(editor, nullptr);
  std::unique_ptr<HWindow> owner(editor->owner());
  EXPECT_EQ(static_cast<HLookupField*>(owner.get())->node(), nullptr);
}

TEST(HTreeChoiceType, ItsEditorHoldsTheChosenNode) {
  RecordingFrame frame;
  SmallTree tree;
  HTreeChoiceType type(&tree, 30, 10);
  EXPECT_EQ(type.columns(), 30);
  EXPECT_EQ(type.rows(), 10);
  HTreeNode* node = tree.node(0);
  // This type supplies no grid cell even for a valid node, so a caller must be ready for null.
  EXPECT_EQ(type.createCell(&node), nullptr);
  // Here the holder itself is owned and deleted, unlike the tests above, which delete the window
  // that owns it.
  std::unique_ptr<HValueHolderBase> editor(type.createEditorDefault(&frame));
  ASSERT_NE(editor, nullptr);
  editor->setValue(&node);
  void* copy = editor->getValueCopy();
  EXPECT_EQ(*static_cast<HTreeNode**>(copy), node);
  editor->freeValueCopy(copy);
}

TEST(HComboEditor, EnterInTheEditorTellsChanged) {
  RecordingFrame frame;
  Texts suggestions{"alpha", "beta"};
  HComboEditor combo(&frame, "start", &suggestions.items, 0, nullptr);
  EXPECT_EQ(taken(combo.currentText()), "start");
  EventLog log;
  combo.link(&log);
  // Enter goes straight to the editor's window with the text untouched, so the change is told even
  // though the text is still "start".
  SendMessageA(combo.editor()->hwnd(), WM_CHAR, '\r', 0);
  settleMessages();
  EXPECT_NE(std::find(log.events.begin(), log.events.end(), "notify 5"), log.events.end());
  // "start" is not among the suggestions, so the list opens on item 0 and one step down reaches
  // "beta".
  chooseBelow(combo, 1);
  EXPECT_EQ(taken(combo.currentText()), "beta");
  // The open list highlights the item the field shows.
  combo.openPopup();
  ASSERT_NE(combo.popupList(), nullptr);
  EXPECT_EQ(combo.popupList()->selected(), 1);
  combo.closePopup();
  combo.unlink(&log);
}

TEST(HHistoryCombo, ReadingTheTextRecordsIt) {
  RecordingFrame frame;
  HHistoryList history(3);
  // Recorded oldest first, so the history reads a,b,c and is already at its maximum of 3.
  for (const char* text : {"c", "b", "a"}) history.record(text);
  HHistoryCombo combo(&frame, &history);
  EXPECT_EQ(taken(combo.editor()->getText()), "a") << "the newest entry is shown first";
  chooseBelow(combo, 1);
  // Choosing "b" and then reading it through the value holder moves it to the front, which turns
  // abc into bac.
  EXPECT_EQ(taken(combo.valueHolder()->getString()), "b");
  std::string order;
  for (int i = 0; i < history.entries.count(); ++i) order += history.entries.at(i);
  EXPECT_EQ(order, "bac");
  // "d" is a new text: once it has been read back, it stands first and the oldest, "c", drops out,
  // leaving dba.
  combo.valueHolder()->setString("d");
  EXPECT_EQ(taken(combo.valueHolder()->getString()), "d");
  order.clear();
  for (int i = 0; i < history.entries.count(); ++i) order += history.entries.at(i);
  EXPECT_EQ(order, "dba");
}

TEST(HEnumDropDown, PictureOfAnOpenDropDown) {
  RecordingFrame frame;
  frame.move(10, 10, 300, 200);
  Texts colours{"Red", "Green", "Blue", "Cyan", "Magenta"};
  // Starts on item 1, "Green", so that the highlighted row in the picture is not simply the first
  // one.
  HEnumDropDown field(&frame, &colours.items, 1, 2, nullptr);
  field.move(20, 20, 180, field.height());
  settleMessages();
  field.openPopup();
  ASSERT_NE(field.popupList(), nullptr);
  // As opened: the field's item highlighted in a framed list.
  EXPECT_EQ(field.popupList()->selected(), 1);
  settleMessages();
  // Paints what is still pending at once, so the picture is not taken of a half-drawn frame.
  UpdateWindow(frame.hwnd());
  EXPECT_TRUE(DialogScripter::savePng(frame.hwnd(), "drop-down-open.png"));
  field.closePopup();
}
