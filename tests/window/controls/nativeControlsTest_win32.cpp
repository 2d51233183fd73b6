/*
 * Creates real Win32 controls inside a RecordingFrame and compares what they display, store and
 * report. Input mostly arrives as window messages, and results are read from the window itself as
 * well as through the control's methods. The frame records the commands and help requests that
 * reach the container, while a linked EventLog records what listeners hear. Some notifications are
 * posted, so a test calls deliverPostedMessages before it compares the log. Each test declares its
 * frame first, so the controls on the stack are destroyed before the frame that holds them.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "foundation/notify/HCallback.h"
#include "foundation/text/heapStrings.h"
#include "tests/window/controls/controlHarness.h"
#include "window/controls/HCheckControl.h"
#include "window/controls/HIntegerEditor.h"
#include "window/controls/HLabel.h"
#include "window/controls/HListItemSource.h"
#include "window/controls/HPushButton.h"
#include "window/controls/HRealEditor.h"
#include "window/controls/HSelectionList.h"
#include "window/controls/HStringEditor.h"
#include "window/controls/nativeControls.h"
#include "window/core/HDialogWindow.h"
#include "window/core/screenMetrics.h"

namespace {
// HMethodCallback hands back the pointer it was built with, which here must be the address of an
// int.
int countCall(void* counter) {
  ++*static_cast<int*>(counter);
  return 0;
}

// A list item that counts its own deletions, which lets a test see when a list disposes of it.
// Both pointers are borrowed and must outlive the item; itemText returns a new copy on each call.
class ItemText : public HListItemSource {
 public:
  ItemText(const char* text, int* deleted) : text_(text), deleted_(deleted) {}
  ~ItemText() override { ++*deleted_; }
  char* itemText() override { return strDup(text_); }

 private:
  const char* text_;
  int* deleted_;
};
}  // namespace

TEST(NativeControls, ValuesRoundTripThroughTheirValueHolders) {
  RecordingFrame frame;
  ASSERT_TRUE(frame.hwnd());
  HStringEditor text(&frame, 0, "start", 10, 10, 120, 22);
  HIntegerEditor integer(&frame, 12, 10, 40, 120, 22, 10, 0);
  HRealEditor real(&frame, 2.0, 10, 70, 120, 22, 0);
  HLabel label(&frame, 0, "label", 10, 100, 120, 22);
  HCheckControl check(&frame, 10, 130, 20, 20);
  HPushButton button(&frame, "OK", 10, 160, 80, 24, nullptr);

  EXPECT_EQ(windowText(text.hwnd()), "start");
  EXPECT_EQ(windowText(integer.hwnd()), "12");
  EXPECT_EQ(windowText(real.hwnd()), "2");

  char* words = strDup("line one\nline two");
  // A text holder takes the address of the char pointer, not the pointer itself, just as the
  // number holders take the address of their number.
  text.valueHolder()->setValue(&words);
  label.valueHolder()->setValue(&words);
  // The source text is freed before anything is read back, so the checks below fail if a holder
  // merely kept the pointer.
  delete[] words;
  std::int32_t number = -345;
  integer.valueHolder()->setValue(&number);
  double half = 0.5;
  real.valueHolder()->setValue(&half);
  // Nonzero values count as checked and are read back as 1, so this 7 does not survive the round
  // trip.
  std::int32_t on = 7;
  check.valueHolder()->setValue(&on);

  // The copy belongs to the caller until it goes back to the freeValueCopy of the same holder.
  void* textCopy = text.valueHolder()->getValueCopy();
  EXPECT_STREQ(*static_cast<char**>(textCopy), "line one\nline two");
  text.valueHolder()->freeValueCopy(textCopy);
  // The edit window holds the line break as \r\n, while the value holder takes and returns a plain
  // \n.
  EXPECT_EQ(windowText(text.hwnd()), "line one\r\nline two");
  void* labelCopy = label.valueHolder()->getValueCopy();
  EXPECT_STREQ(*static_cast<char**>(labelCopy), "line one\nline two");
  label.valueHolder()->freeValueCopy(labelCopy);
  void* intCopy = integer.valueHolder()->getValueCopy();
  EXPECT_EQ(*static_cast<std::int32_t*>(intCopy), -345);
  integer.valueHolder()->freeValueCopy(intCopy);
  void* realCopy = real.valueHolder()->getValueCopy();
  EXPECT_EQ(*static_cast<double*>(realCopy), 0.5);
  real.valueHolder()->freeValueCopy(realCopy);
  void* checkCopy = check.valueHolder()->getValueCopy();
  EXPECT_EQ(*static_cast<std::int32_t*>(checkCopy), 1);
  check.valueHolder()->freeValueCopy(checkCopy);
  // A button has no value to copy and answers null, yet it still has a holder with an owner, as
  // the loop below checks.
  EXPECT_EQ(button.valueHolder()->getValueCopy(), nullptr);

  HValueHolderBase* holders[] = {text.valueHolder(),  integer.valueHolder(), real.valueHolder(),
                                 label.valueHolder(), check.valueHolder(),   button.valueHolder()};
  HWindow* controls[] = {&text, &integer, &real, &label, &check, &button};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(holders[i]->owner(), controls[i]) << i;
}

TEST(NativeControls, ControlsWithoutAWindowDoNothing) {
  RecordingFrame frame;
  // The special width kNoWindowWidth creates the object without a window. Its methods must still
  // be callable and give empty results: "" for texts, -1 for the selection, 0 for the check state
  // and the size.
  HStringEditor text(&frame, 0, "x", 0, 0, kNoWindowWidth, 20);
  HLabel label(&frame, 0, "x", 0, 0, kNoWindowWidth, 20);
  HSelectionList list(&frame, 0, 0, 0, kNoWindowWidth, 100);
  HCheckControl check(&frame, 0, 0, kNoWindowWidth, 20);
  EXPECT_EQ(text.hwnd(), nullptr);
  EXPECT_EQ(taken(text.getText()), "");
  text.setText("ignored");
  EXPECT_EQ(taken(label.getText()), "");
  EXPECT_EQ(list.selectedData(), -1);
  check.setChecked(1);
  EXPECT_EQ(check.isChecked(), 0);
  HSize size;
  label.getSize(size);
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
}

TEST(NativeControls, ControlsAreSubclassedAndLeaveTheRegistryWithTheirWindow) {
  RecordingFrame frame;
  // The registry is shared between controls, so the test compares with the count found here
  // instead of assuming zero.
  int before = subclassedControls().count();
  HWND editorWindow = nullptr;
  {
    HStringEditor editor(&frame, 0, nullptr, 0, 0, 50, 20);
    HSelectionList list(&frame, 0, 0, 30, 50, 100);
    editorWindow = editor.hwnd();
    EXPECT_EQ(GetWindowLongPtrA(editorWindow, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(controlWndProc));
    // The selection list does not get controlWndProc, which is why two new controls raise the
    // count by one.
    EXPECT_NE(GetWindowLongPtrA(list.hwnd(), GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(controlWndProc));
    EXPECT_EQ(subclassedControls().count(), before + 1);
    EXPECT_EQ(controlFromHandle(editorWindow), &editor);
    EXPECT_EQ(findOwnerWindow(editorWindow), &frame);
    EXPECT_EQ(windowObjectFromHandle(editorWindow), &editor);
    EXPECT_EQ(std::strcmp(editor.kindName(), "TEXTEDITOR"), 0);
    EXPECT_EQ(SendMessageA(editorWindow, WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)));
  }
  EXPECT_FALSE(IsWindow(editorWindow));
  EXPECT_EQ(subclassedControls().count(), before);
  // Once the window has left the registry, the procedure finds no control for the handle and must
  // return 0 instead of using a destroyed object.
  EXPECT_EQ(controlWndProc(editorWindow, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST(NativeControls, IntegerEditorTakesSignAndBackspaceAndFiltersTheRest) {
  RecordingFrame frame;
  HIntegerEditor decimal(&frame, 0, 10, 10, 100, 22, 10, 0);
  HIntegerEditor hex(&frame, 0, 10, 40, 100, 22, 16, 0);
  // A starting value of 0 leaves the decimal editor empty but shows as "0" in base 16. The empty
  // text still reads as 0.
  EXPECT_EQ(windowText(decimal.hwnd()), "");
  EXPECT_EQ(decimal.getInt(), 0);
  EXPECT_EQ(windowText(hex.hwnd()), "0");

  // The minus, 1 and 2 are accepted, the backspace removes the 2, and the 3 makes it "-13". The a,
  // the plus and the space are dropped, but they still count among the eight commands.
  typeChars(decimal.hwnd(), "-12\b3a+ ");
  EXPECT_EQ(windowText(decimal.hwnd()), "-13");
  EXPECT_EQ(decimal.getInt(), -13);
  // The container hears of every character, swallowed or not.
  EXPECT_EQ(frame.commands.size(), 8u);
  EXPECT_EQ(frame.commands.back().character, ' ');
}

TEST(NativeControls, PastedTextPassesTheCharacterFilter) {
  RecordingFrame frame;
  HIntegerEditor integer(&frame, 0, 10, 10, 100, 22, 10, 0);
  HStringEditor text(&frame, 0, nullptr, 10, 40, 100, 22);
  ASSERT_TRUE(OpenClipboard(frame.hwnd()));
  EmptyClipboard();
  const char pasted[] = "4x2-7 ab";
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof pasted);
  // The size of the array includes the terminating zero, which CF_TEXT data needs to mark its end.
  std::memcpy(GlobalLock(memory), pasted, sizeof pasted);
  GlobalUnlock(memory);
  // On success the system owns the memory, so it must not be freed here.
  SetClipboardData(CF_TEXT, memory);
  // The clipboard has to be closed before the pastes, because an edit control opens it itself to
  // fetch the text.
  CloseClipboard();

  SendMessageA(integer.hwnd(), WM_PASTE, 0, 0);
  // The x, the space and the letters a and b are filtered out. The filter judges single
  // characters, not the number as a whole, so the minus stays in the middle.
  EXPECT_EQ(windowText(integer.hwnd()), "42-7");
  SendMessageA(text.hwnd(), WM_PASTE, 0, 0);
  EXPECT_EQ(windowText(text.hwnd()), "4x2-7 ab");
}

TEST(NativeControls, EnterAndEscapeReachListenersAsKeyEvents) {
  RecordingFrame frame;
  HStringEditor single(&frame, 0, nullptr, 10, 10, 100, 22);
  HStringEditor multi(&frame, 1, nullptr, 10, 40, 100, 60);
  EventLog log;
  single.link(&log);
  // Delivers and discards what the setup left in the queue, so the log starts with the typed
  // characters.
  deliverPostedMessages();
  log.events.clear();

  typeChars(single.hwnd(), "a\r");
  SendMessageA(single.hwnd(), WM_CHAR, 27, 0);
  deliverPostedMessages();
  EXPECT_EQ(windowText(single.hwnd()), "a");
  // Enter gives its character 13 and then the extra key 257, Escape gives 27 and then 258. Each of
  // the three characters ends with one notify 5.
  const std::vector<std::string> expected = {"key 97",   "notify 5", "key 13",  "key 257",
                                             "notify 5", "key 27",   "key 258", "notify 5"};
  EXPECT_EQ(log.events, expected);
  // One command per character: the extra keys 257 and 258 go to the listeners without adding a
  // command.
  ASSERT_EQ(frame.commands.size(), 3u);
  EXPECT_EQ(frame.commands[1].type, kCharEventType);
  EXPECT_EQ(frame.commands[1].character, 13);
  EXPECT_EQ(frame.commands[1].source, &single);

  // With style 1 the Enter becomes part of the text, whereas the single-line editor above kept
  // just "a".
  typeChars(multi.hwnd(), "a\rb");
  EXPECT_EQ(taken(multi.getText()), "a\nb");
}

TEST(NativeControls, FunctionKeyOneAsksForHelp) {
  RecordingFrame frame;
  HStringEditor editor(&frame, 0, nullptr, 10, 10, 100, 22);
  HCheckControl check(&frame, 10, 40, 20, 20);
  SendMessageA(editor.hwnd(), WM_KEYDOWN, VK_F1, 0);
  SendMessageA(check.hwnd(), WM_KEYDOWN, VK_F1, 0);
  EXPECT_EQ(frame.helps, 2);
}

TEST(NativeControls, WantsAllKeysAnswersTheDialogCode) {
  RecordingFrame frame;
  HStringEditor plain(&frame, 0, nullptr, 10, 10, 100, 22);
  // Apart from its position this editor differs from the plain one by the 0x100 bit alone, so the
  // bit accounts for the different answer.
  HStringEditor greedy(&frame, 0x100, nullptr, 10, 40, 100, 22);
  EXPECT_EQ(SendMessageA(greedy.hwnd(), WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);
  EXPECT_NE(SendMessageA(plain.hwnd(), WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);
}

TEST(NativeControls, EditorsOutsideTheTopDialogTakeEveryKey) {
  RecordingFrame frame;
  HStringEditor outside(&frame, 0, nullptr, 10, 10, 100, 22);
  // Kept so that the last check can show that the normal answer returns once the dialog is closed.
  LRESULT before = SendMessageA(outside.hwnd(), WM_GETDLGCODE, 0, 0);
  EXPECT_NE(before, DLGC_WANTALLKEYS);
  HDialogWindow dialog(nullptr, "keys", 50, 50, 200, 100);
  ASSERT_TRUE(dialog.showModeless());
  HStringEditor* inside = new HStringEditor(&dialog, 0, nullptr, 10, 10, 100, 22);  // the dialog's to delete
  // The dialog manager of the top dialog must not take the keys of an
  // editor that lies outside it.
  EXPECT_EQ(SendMessageA(outside.hwnd(), WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);
  EXPECT_NE(SendMessageA(inside->hwnd(), WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);
  dialog.destroyChildren();
  dialog.closeModeless();
  EXPECT_EQ(SendMessageA(outside.hwnd(), WM_GETDLGCODE, 0, 0), before);
}

TEST(NativeControls, SetTextPutsTheCaretAtTheStart) {
  RecordingFrame frame;
  HStringEditor editor(&frame, 0, nullptr, 10, 10, 100, 22);
  HLabel label(&frame, 0, nullptr, 10, 40, 100, 22);
  editor.setText("some text");
  // Starting at 1 makes sure that the zeros below were written by EM_GETSEL.
  DWORD start = 1, end = 1;
  SendMessageA(editor.hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 0u);
  editor.select(2, 4);
  SendMessageA(editor.hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 4u);
  label.setText("label");
  EXPECT_EQ(windowText(label.hwnd()), "label");
}

// A page that shows the same text after every copied block must not set
// it again each time (setting a text repaints the control; an edit control
// also forgets that it was modified).
TEST(NativeControls, TextAlreadyShownIsNotSetAgain) {
  RecordingFrame frame;
  HStringEditor editor(&frame, 0, nullptr, 10, 10, 100, 22);
  editor.setText("C:\\Morvanta\\morvanta.mvq");
  // The modified flag works as a probe: setting a text clears it, so it survives only if the
  // second setText left the window alone. The third text differs in its last letter alone, which
  // must be enough to set it.
  SendMessageA(editor.hwnd(), EM_SETMODIFY, TRUE, 0);
  editor.setText("C:\\Morvanta\\morvanta.mvq");
  EXPECT_NE(SendMessageA(editor.hwnd(), EM_GETMODIFY, 0, 0), 0);
  editor.setText("C:\\Morvanta\\morvanta.mvd");
  EXPECT_EQ(SendMessageA(editor.hwnd(), EM_GETMODIFY, 0, 0), 0);
  EXPECT_EQ(windowText(editor.hwnd()), "C:\\Morvanta\\morvanta.mvd");
  // Shorter and longer texts with the same start are set too.
  editor.setText("C:\\Morvanta");
  EXPECT_EQ(windowText(editor.hwnd()), "C:\\Morvanta");
  editor.setText("C:\\Morvanta\\x");
  EXPECT_EQ(windowText(editor.hwnd()), "C:\\Morvanta\\x");
}

TEST(NativeControls, RealEditorKeepsTheDecimalsOfAnUntouchedValue) {
  RecordingFrame frame;
  HRealEditor real(&frame, 3.75, 10, 10, 100, 22, 0x20);
  // No decimals are shown, so 3.75 is rounded to "4". As long as that text is untouched, the
  // holder returns the stored value and not the rounded one.
  EXPECT_EQ(windowText(real.hwnd()), "4");
  EXPECT_EQ(real.valueHolder()->getReal(), 3.75);
  // Reading twice shows that the first read did not replace the stored 3.75 with the displayed 4.
  EXPECT_EQ(real.valueHolder()->getReal(), 3.75);
  // Writes to the window directly, past the editor's own setters, as typing by the user would.
  SetWindowTextA(real.hwnd(), "4.5");
  EXPECT_EQ(real.valueHolder()->getReal(), 4.5);
  // What the user typed counts even when it reads as the shown text again.
  real.valueHolder()->setReal(1.25);
  SetWindowTextA(real.hwnd(), "12abc");
  // The leading number is used and the letters after it are ignored.
  EXPECT_EQ(real.valueHolder()->getReal(), 12.0);

  EXPECT_TRUE(GetWindowLongA(real.hwnd(), GWL_STYLE) & ES_RIGHT);
  RECT bounds;
  GetWindowRect(real.hwnd(), &bounds);
  // GetWindowRect answers in screen coordinates, but the control was placed in the frame's client
  // area. The rectangle is converted as two points, its top left and bottom right corners.
  MapWindowPoints(nullptr, frame.hwnd(), reinterpret_cast<POINT*>(&bounds), 2);
  EXPECT_EQ(bounds.left, 10);
  EXPECT_EQ(bounds.top, 10);
  EXPECT_EQ(bounds.right - bounds.left, 100);
  EXPECT_EQ(bounds.bottom - bounds.top, 22);

  HNumberEditor number(&frame, 0, 10, 40, 100, 22, 0);
  // The second argument sets the decimals shown, while number() still returns the value unrounded.
  number.setNumber(3.14159, 2);
  EXPECT_EQ(windowText(number.hwnd()), "3.14");
  EXPECT_EQ(number.number(), 3.14159);
}

TEST(NativeControls, SelectionListFindsItemsByDatum) {
  RecordingFrame frame;
  HSelectionList list(&frame, 1, 10, 10, 120, 100);
  int deleted = 0;
  list.addItem(30, new ItemText("gamma", &deleted));
  list.addItem(10, new ItemText("alpha", &deleted));
  list.addItem(20, new ItemText("beta", &deleted));
  // The list has already deleted the three items when addItem returns, so a caller must not keep
  // or delete an item it has passed in.
  EXPECT_EQ(deleted, 3);
  EXPECT_EQ(list.itemCount(), 3);
  EXPECT_EQ(list.selectedData(), -1);
  list.selectByData(20);
  EXPECT_EQ(list.selectedData(), 20);
  // The order is alpha, beta, gamma, so datum 20 sits at index 1 although it was added last.
  EXPECT_EQ(SendMessageA(list.hwnd(), CB_GETCURSEL, 0, 0), 1);  // sorted
  // An unknown datum leaves the current selection as it was.
  list.selectByData(99);
  EXPECT_EQ(list.selectedData(), 20);
  list.clear();
  EXPECT_EQ(list.itemCount(), 0);
  EXPECT_EQ(list.selectedData(), -1);

  // A list without a window has nowhere to put an item but must still delete it, or the caller's
  // object would leak.
  HSelectionList windowless(&frame, 0, 0, 0, kNoWindowWidth, 100);
  windowless.addItem(1, new ItemText("x", &deleted));
  EXPECT_EQ(deleted, 4);
}

TEST(NativeControls, PushButtonClickRunsItsActionThenTellsTheContainer) {
  RecordingFrame frame;
  int calls = 0;
  // Declared before the button, which gets its address, so the action is still alive when the
  // button is destroyed.
  HMethodCallback action(&calls, countCall);
  HPushButton withAction(&frame, "Go", 10, 10, 80, 24, &action);
  HPushButton without(&frame, "Stay", 10, 40, 80, 24, nullptr);
  SendMessageA(withAction.hwnd(), BM_CLICK, 0, 0);
  SendMessageA(without.hwnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(calls, 1);
  // The button without an action reports its click to the container as well.
  ASSERT_EQ(frame.commands.size(), 2u);
  EXPECT_EQ(frame.commands[0].source, &withAction);
  EXPECT_EQ(frame.commands[1].source, &without);

  withAction.setText("Again");
  EXPECT_EQ(windowText(withAction.hwnd()), "Again");
  HSize size;
  withAction.getSize(size);
  // The size comes from the standard cell, not from the 80 by 24 given above. Multiplying before
  // dividing keeps the half cell: a cell 13 high gives 195 / 10 = 19.
  EXPECT_EQ(size.cx, 15 * standardCellSize().cx);
  EXPECT_EQ(size.cy, standardCellSize().cy * 15 / 10);
}

TEST(NativeControls, LabelMeasuresEveryLineAndDoubleClicksReachTheContainer) {
  RecordingFrame frame;
  // The trailing newline starts a second, empty line, which counts towards the height.
  HLabel label(&frame, 0, "ab\n", 10, 10, 100, 40);
  HLabel fixed(&frame, 0x10, "a much longer text", 10, 60, 33, 17);
  HDC dc = GetDC(label.hwnd());
  // A device context starts with the system font, so the control's font must be selected for the
  // extents to match.
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE ab = {}, a = {};
  GetTextExtentPoint32A(dc, "ab", 2, &ab);
  // The empty line is measured as if it held an "A". The expected width is therefore the wider of
  // the two extents, and the height is their sum plus 4.
  GetTextExtentPoint32A(dc, "A", 1, &a);
  SelectObject(dc, old);
  ReleaseDC(label.hwnd(), dc);
  HSize size;
  label.getSize(size);
  EXPECT_EQ(size.cx, ab.cx > a.cx ? ab.cx : a.cx);
  EXPECT_EQ(size.cy, ab.cy + a.cy + 4);
  // With style 0x10 the label reports the size it was created with, however long its text.
  fixed.getSize(size);
  EXPECT_EQ(size.cx, 33);
  EXPECT_EQ(size.cy, 17);

  SendMessageA(label.hwnd(), WM_LBUTTONDBLCLK, 0, 0);
  ASSERT_EQ(frame.commands.size(), 1u);
  EXPECT_EQ(frame.commands[0].source, &label);
  EXPECT_EQ(frame.commands[0].type, 1u);
}

TEST(NativeControls, MovesSizesAndDoubleClicksReachTheControl) {
  RecordingFrame frame;
  HStringEditor editor(&frame, 0, "text", 10, 10, 100, 22);
  EventLog log;
  editor.link(&log);
  // MoveWindow sends its move and size messages before it returns, so the position and size can be
  // checked without delivering posted messages.
  MoveWindow(editor.hwnd(), 30, 40, 150, 30, TRUE);
  EXPECT_EQ(editor.x(), 30);
  EXPECT_EQ(editor.y(), 40);
  EXPECT_EQ(editor.width(), 150);
  EXPECT_EQ(editor.height(), 30);
  RECT client;
  GetClientRect(editor.hwnd(), &client);
  EXPECT_EQ(editor.client().cx, client.right);
  EXPECT_EQ(editor.client().cy, client.bottom);
  SendMessageA(editor.hwnd(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 6));
  deliverPostedMessages();
  // The double click is told at once, the size and the move are posted.
  const std::vector<std::string> expected = {"mouse 2 at 5,6", "notify 2", "notify 3"};
  EXPECT_EQ(log.events, expected);
}
