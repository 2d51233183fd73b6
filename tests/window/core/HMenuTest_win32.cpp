/*
 * The tests build real Windows menus through HMenu and HPopupMenu and compare two views of them:
 * the model's children and ids, and what Windows reports for the handles behind them. Commands get
 * callbacks from choose, which append to the shared string chosen, so a test reads back which
 * commands ran and in what order. Since chosen outlives a test, those that read it clear it first.
 * The last test covers the whole path, from a WM_COMMAND message at the main window through its
 * menu to the callback.
 */
#include "window/core/HMenu.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/notify/HCallback.h"
#include "tests/window/core/frameTestKit_win32.h"
#include "window/core/HApplication.h"

namespace {
std::string chosen;

// The name travels as a plain pointer and is read only when the call runs, so it must outlive the
// command; string literals do. The const_cast only fits the parameter type, nothing writes through
// it.
HCallback* choose(const char* name) {
  return new HMethodCallback(const_cast<char*>(name), [](void* n) {
    chosen += static_cast<const char*>(n);
    chosen += " ";
    return 0;
  });
}

// The zeroed buffer turns a failed lookup into an empty string; titles over 99 characters would be
// cut.
std::string windowsTitle(HMENU menu, int position) {
  char text[100] = {};
  GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

// The model and the Windows menu list the same titles in the same order.
void expectSameOrder(HMenuPopupItem* popup, const std::vector<std::string>& titles) {
  // Both counts are asserted before the loop, so no position past the end is asked for. A failed
  // assertion leaves only this helper; the calling test goes on.
  ASSERT_EQ(popup->children().count(), static_cast<int>(titles.size()));
  ASSERT_EQ(GetMenuItemCount(popup->handle()), static_cast<int>(titles.size()));
  for (int i = 0; i < static_cast<int>(titles.size()); ++i) {
    // An item without a title, such as a separator, gives null here and compares as an empty
    // string.
    HMenuItem* item = popup->children().at(i)->asTitled();
    EXPECT_EQ(item ? item->title() : "", titles[i]) << i;
    EXPECT_EQ(windowsTitle(popup->handle(), i), titles[i]) << i;
  }
}
}  // namespace

TEST(HMenu, CommandIdsCountThroughTheWholeMenu) {
  HMenu bar;
  HMenuPopupItem* file = bar.insertPopup(nullptr, "&File", HMenu::kAppend);
  HMenuPopupItem* edit = bar.insertPopup(nullptr, "&Edit", HMenu::kAppend);
  HMenuCommandItem* open = bar.insertCommand(file, "&Open", choose("open"), HMenu::kAppend);
  HMenuCommandItem* copy = bar.insertCommand(edit, "&Copy", choose("copy"), HMenu::kAppend);
  HMenuCommandItem* exit = bar.insertCommand(file, "E&xit", choose("exit"), HMenu::kAppend);
  // Ids follow the order of insertion over the whole bar, not the place in a popup: "E&xit" is
  // second under "&File" but gets 3, because "&Copy" took 2 in between.
  EXPECT_EQ(open->id(), 1);
  EXPECT_EQ(copy->id(), 2);
  EXPECT_EQ(exit->id(), 3);
  EXPECT_EQ(GetMenuItemID(file->handle(), 0), 1u);
  EXPECT_EQ(GetMenuItemID(file->handle(), 1), 3u);
  EXPECT_EQ(GetMenuItemID(edit->handle(), 0), 2u);
  EXPECT_EQ(GetSubMenu(bar.handle(), 1), edit->handle());

  // A removed command's id is not handed out again: 2 now finds nothing, and the next command gets
  // 4 while the others keep theirs.
  bar.remove(copy);
  EXPECT_EQ(GetMenuItemCount(edit->handle()), 0);
  EXPECT_EQ(bar.dispatch(2), 0);
  HMenuCommandItem* paste = bar.insertCommand(edit, "&Paste", choose("paste"), HMenu::kAppend);
  EXPECT_EQ(paste->id(), 4);
  EXPECT_EQ(exit->id(), 3);
  // A popup menu counts from 1 on its own.
  HPopupMenu popup(nullptr);
  EXPECT_EQ(popup.insertCommand(nullptr, "Show", choose("show"), HMenu::kAppend)->id(), 1);
}

TEST(HMenu, ModelAndWindowsMenuAgreeOnPositions) {
  HMenu bar;
  HMenuPopupItem* file = bar.insertPopup(nullptr, "&File", HMenu::kAppend);
  bar.insertCommand(file, "b", choose("b"), HMenu::kAppend);
  bar.insertCommand(file, "c", choose("c"), 50);
  // A negative position goes first in the model, so it does in Windows.
  bar.insertCommand(file, "a", choose("a"), -5);
  // The list is a, b, c by now, since 50 lies past the end and put c last. Position 1 therefore
  // places ab between a and b.
  bar.insertCommand(file, "ab", choose("ab"), 1);
  expectSameOrder(file, {"a", "ab", "b", "c"});
  // The order becomes a, ab, separator, b, c, so a separator takes up a position of its own and
  // child 3 below is b.
  bar.insertSeparator(file, 2);
  EXPECT_EQ(file->children().at(2)->asTitled(), nullptr);
  MENUITEMINFOA info = {};
  // Windows checks the structure by its size, so cbSize must be set before the call.
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfoA(file->handle(), 2, TRUE, &info));
  EXPECT_TRUE(info.fType & MFT_SEPARATOR);
  EXPECT_EQ(bar.indexOf(file, file->children().at(3)), 3);
  // A null popup stands for the bar itself, as it does when inserting.
  EXPECT_EQ(bar.indexOf(nullptr, file), 0);
}

TEST(HMenu, FindsItemsByTheirExactTitle) {
  HMenu bar;
  HMenuPopupItem* file = bar.insertPopup(nullptr, "&File", HMenu::kAppend);
  HMenuCommandItem* open = bar.insertCommand(file, "&Open", choose("open"), HMenu::kAppend);
  bar.insertCommand(nullptr, "&Help", choose("help"), HMenu::kAppend);
  EXPECT_EQ(bar.findItem(nullptr, "&File"), file);
  EXPECT_EQ(bar.findPopupMenu(nullptr, "&File"), file);
  EXPECT_EQ(bar.findItem(file, "&Open"), open);
  // The ampersand belongs to the title and case counts, so neither "File" nor "&open" matches.
  EXPECT_EQ(bar.findItem(nullptr, "File"), nullptr);
  EXPECT_EQ(bar.findItem(file, "&open"), nullptr);
  EXPECT_NE(bar.findItem(nullptr, "&Help"), nullptr);
  // "&Help" exists, but as a command, so a search for popups passes it by.
  EXPECT_EQ(bar.findPopupMenu(nullptr, "&Help"), nullptr);
}

// Whatever the system's code page, Windows' menu holds the Russian letters.
TEST(HMenu, RussianTitlesReachTheWindowsMenuAsTheirLetters) {
  HMenu bar;
  HMenuPopupItem* file = bar.insertPopup(nullptr, "&Файл", HMenu::kAppend);
  bar.insertCommand(file, "В&ыход", choose("exit"), HMenu::kAppend);
  wchar_t text[64] = {};
  // The wide call avoids a conversion to the code page on reading. Its length is in characters,
  // hence 64 and not sizeof text.
  GetMenuStringW(bar.handle(), 0, text, 64, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(text), L"&Файл");
  GetMenuStringW(file->handle(), 0, text, 64, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(text), L"В&ыход");
}

TEST(HMenu, DisablingGreysTheCommandWhereverItStands) {
  HPopupMenu popup(nullptr);
  HMenuPopupItem* sub = popup.insertPopup(nullptr, "More", HMenu::kAppend);
  HMenuCommandItem* inner = popup.insertCommand(sub, "Inner", choose("inner"), HMenu::kAppend);
  HMenuCommandItem* top = popup.insertCommand(nullptr, "Top", choose("top"), HMenu::kAppend);
  // The inner command is at position 0 of the submenu; the top one is at position 1 of the popup,
  // after "More". Each has to be greyed in the menu that holds it.
  inner->setDisabled(1);
  top->setDisabled(1);
  EXPECT_TRUE(GetMenuState(sub->handle(), 0, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(popup.handle(), 1, MF_BYPOSITION) & MF_GRAYED);
  top->setDisabled(0);
  EXPECT_FALSE(GetMenuState(popup.handle(), 1, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(sub->handle(), 0, MF_BYPOSITION) & MF_GRAYED);
}

TEST(HMenu, PopupChoiceRunsItsCommandOrTheFallback) {
  chosen.clear();
  HPopupMenu popup(choose("fallback"));
  popup.insertCommand(nullptr, "One", choose("one"), HMenu::kAppend);
  // Id 1 is "One" and gives 1. Neither 0 nor 7 belongs to a command, so both run the fallback and
  // give 0.
  EXPECT_EQ(popup.dispatchOrFallback(1), 1);
  EXPECT_EQ(popup.dispatchOrFallback(0), 0);
  EXPECT_EQ(popup.dispatchOrFallback(7), 0);
  EXPECT_EQ(chosen, "one fallback fallback ");
  HMenu bar;
  // This bar was given no fallback, so an unknown id just gives 0.
  EXPECT_EQ(bar.dispatchOrFallback(0), 0);
}

TEST(HMenu, MenuCommandsOfTheMainWindowRunTheirCalls) {
  settleThread();
  chosen.clear();
  HApplication application("MenuTest");
  // The host is on the heap so that it can be deleted while the application still lives, which
  // lets the end of the test see both main window pointers become null.
  HostWindow* host = new HostWindow("menus");
  HMenu bar;
  HMenuPopupItem* file = bar.insertPopup(nullptr, "&File", HMenu::kAppend);
  HMenuCommandItem* open = bar.insertCommand(file, "&Open", choose("open"), HMenu::kAppend);
  bar.insertCommand(file, "&Save", choose("save"), HMenu::kAppend);
  host->menu = &bar;
  SetMenu(host->hwnd(), bar.handle());
  application.setMainWindow(host);
  mainWindowHandle = host->hwnd();
  // A zero high word and a zero lParam mark a menu choice. SendMessageA returns only after the
  // message is handled, so chosen can be checked without a message loop; 99 matches no command and
  // adds nothing.
  SendMessageA(host->hwnd(), WM_COMMAND, MAKEWPARAM(open->id(), 0), 0);
  SendMessageA(host->hwnd(), WM_COMMAND, MAKEWPARAM(2, 0), 0);
  SendMessageA(host->hwnd(), WM_COMMAND, MAKEWPARAM(99, 0), 0);
  EXPECT_EQ(chosen, "open save ");
  // Only the main window's menu commands are dispatched.
  HostWindow other("other");
  // Id 1 is valid in the bar, so only the receiving window makes the difference here.
  SendMessageA(other.hwnd(), WM_COMMAND, MAKEWPARAM(1, 0), 0);
  EXPECT_EQ(chosen, "open save ");
  // Windows destroys a menu that is still attached when its window goes. The bar outlives the host
  // and still holds the handle, so it is detached first.
  SetMenu(host->hwnd(), nullptr);
  host->menu = nullptr;
  delete host;
  EXPECT_EQ(application.mainWindow(), nullptr);
  EXPECT_EQ(mainWindowHandle, nullptr);
  settleThread();
}
