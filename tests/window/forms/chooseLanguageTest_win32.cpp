/*
 * Drives modal list dialogs on a live Windows desktop and checks what they return, which language
 * is current afterwards and where they open. Each test gives a DialogScripter its handlers before
 * the blocking call, because they have to act while that call is still running. A handler steers
 * the dialog with window messages and stores what it sees in locals, which are checked once the
 * call has returned. The fixture makes the frame class, type views and call queue poster ready for
 * each test and puts the language back afterwards.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "foundation/datamodel/HDataType.h"
#include "foundation/datamodel/HTableMapping.h"
#include "foundation/notify/callQueueMessages.h"
#include "foundation/text/HLanguage.h"
#include "tests/support/dialogScripter.h"
#include "window/core/HWindowTypeViews.h"
#include "window/core/appDialogs.h"
#include "window/core/startup.h"
#include "window/forms/stockDialogs.h"
#include "window/views/grid/HGridView.h"
#include "window/views/lists/HDialogSize.h"

namespace {
void prepareFramework() {
  if (!instanceHandle) instanceHandle = GetModuleHandleA(nullptr);
  WNDCLASSA info;
  // Windows refuses to register a class name twice for one module, and each test comes through
  // here, so the class is looked up first.
  if (!GetClassInfoA(instanceHandle, kFrameClassName, &info)) registerFrameClass(instanceHandle);
  installWindowTypeViews();
}

// Enumeration callback: TRUE goes on to the next child, FALSE stops at the first grid found.
BOOL CALLBACK collectGrid(HWND window, LPARAM found) {
  // This test must precede the slot read below: only windows of the frame class are taken to hold
  // an HWindow pointer at offset 0.
  if (DialogScripter::classOf(window) != kFrameClassName) return TRUE;
  auto* object = reinterpret_cast<HWindow*>(GetWindowLongPtrA(window, 0));
  // Other kinds of HWindow can share the frame class; the cast gives null for them and the search
  // goes on.
  if (auto* grid = dynamic_cast<HGridView*>(object)) {
    *reinterpret_cast<HGridView**>(found) = grid;
    return FALSE;
  }
  return TRUE;
}

// The list's grid inside the dialog, null when the dialog has none.
HGridView* gridOf(HWND dialog) {
  HGridView* grid = nullptr;
  // The enumeration is synchronous and also visits nested children, so passing the address of a
  // local is enough.
  EnumChildWindows(dialog, collectGrid, reinterpret_cast<LPARAM>(&grid));
  return grid;
}

// Restores the interface language whatever a test chose.
class LanguageDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    prepareFramework();
    // The lists post their accept key; the dialog's loop runs the posts.
    installCallQueuePoster();
    saved_ = currentLanguage();
  }
  void TearDown() override {
    setCallQueuePoster(nullptr);
    setCurrentLanguage(saved_);
  }

  HLanguage* english() { return findLanguage("ENGLISH"); }
  HLanguage* russian() { return findLanguage("RUSSIAN"); }

 private:
  HLanguage* saved_ = nullptr;
};
}  // namespace

TEST_F(LanguageDialog, ClosesWithTheChosenLanguageByKeyboardOrMouseAndCancelKeepsIt) {
  struct Case {
    const char* how;
    HLanguage* start;
    HLanguage* expected;
    int result;
  };
  // Down from English must reach Russian and row 0 must be English, so these cases depend on the
  // order of the list.
  const Case cases[] = {
      {"down enter", english(), russian(), 1},
      {"double click", russian(), english(), 1},
      {"down cancel", english(), english(), 0},
      {"close box", russian(), russian(), 0},
  };
  for (const Case& c : cases) {
    setCurrentLanguage(c.start);
    const std::string how = c.how;
    std::string shownTitle;
    bool hadGrid = false;
    DialogScripter script;
    script.on("Select language", [&](HWND dialog) {
      HGridView* grid = gridOf(dialog);
      // Recorded outside the handler, so a missing grid is reported after the dialog call has
      // returned.
      hadGrid = grid != nullptr;
      if (!grid) return;
      HWND body = grid->body().hwnd();
      if (how == "double click") {
        const HBox box = grid->body().visibleCellBox(0, 0);
        // Mouse messages carry client coordinates; the offsets 5 and 3 put the point inside the
        // cell instead of on its corner.
        const LPARAM point = MAKELPARAM(box.left + 5, box.top + 3);
        SendMessageA(body, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageA(body, WM_LBUTTONUP, 0, point);
        // Sent messages go straight to the window procedure, so Windows derives no double click
        // from them and this one has to be sent explicitly.
        SendMessageA(body, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
      } else if (how == "close box") {
        // Posted, so the handler returns before the dialog starts to close.
        PostMessageA(dialog, WM_CLOSE, 0, 0);
      } else {
        SendMessageA(body, WM_KEYDOWN, VK_DOWN, 0);
        // Both keyboard cases move the selection first, which gives Cancel a real change to
        // discard.
        if (how == "down enter") {
          SendMessageA(body, WM_KEYDOWN, VK_RETURN, 0);
        } else {
          DialogScripter::click(dialog, "&Cancel");
        }
      }
    });
    const int result = chooseLanguage(nullptr, 1);
    SCOPED_TRACE(how);
    EXPECT_FALSE(script.stuck());
    EXPECT_TRUE(hadGrid);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(currentLanguage(), c.expected);
  }
}

TEST_F(LanguageDialog, ConfirmingTheCurrentLanguageStillAsksForARestart) {
  setCurrentLanguage(english());
  std::string notice;
  DialogScripter script;
  script.on("Select language", [&](HWND dialog) { DialogScripter::click(dialog, "&Ok"); }).on("ENGLISH", [&](HWND box) {
    // Static children without text are passed over, so an icon does not overwrite the notice.
    for (HWND child : DialogScripter::children(box))
      if (DialogScripter::classOf(child) == "Static" && !DialogScripter::textOf(child).empty())
        notice = DialogScripter::textOf(child);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(chooseLanguage(nullptr, 0), 1);
  EXPECT_FALSE(script.stuck());
  EXPECT_EQ(script.stepsLeft(), 0);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test and
  // the rest of the notice may vary.
  EXPECT_EQ(notice.rfind("You should restart app to take effect", 0), 0u) << notice;
  EXPECT_EQ(currentLanguage(), english());
}

TEST_F(LanguageDialog, OpensAtTheStoredPositionOrTheDefaultAndIsPictured) {
  HTableMapping mapping;
  mapping.addColumn("Name", 0, kBindingString);
  const char* names[] = {"first", "second"};
  HPtrArray<void> rows;
  // The loop variable must be a reference: each row is the address of an array slot, and a copy
  // would give every row the same address.
  for (const char*& name : names) rows.add(&name);
  struct Case {
    bool stored;
    int x, y;
  };
  // With stored false the dialog gets no HDialogSize, so 200 and 50 are its default position.
  const Case cases[] = {{false, 200, 50}, {true, 300, 80}};
  for (const Case& c : cases) {
    HDialogSize size;
    size.x = c.x;
    size.y = c.y;
    RECT bounds = {};
    DialogScripter script;
    script.on("Pick", [&](HWND dialog) {
      GetWindowRect(dialog, &bounds);
      DialogScripter::click(dialog, "&Ok");
    });
    void* chosen = &names[1];
    EXPECT_NE(listChoiceDialog("Pick", &mapping, &rows, &chosen, c.stored ? &size : nullptr, "pick.html"), 0);
    EXPECT_FALSE(script.stuck());
    EXPECT_EQ(bounds.left, c.x);
    EXPECT_EQ(bounds.top, c.y);
    // OK without a move keeps the initial choice.
    EXPECT_EQ(chosen, &names[1]);
  }

  bool saved = false;
  setCurrentLanguage(russian());
  DialogScripter script;
  script.on("Select language", [&](HWND dialog) {
    UpdateWindow(dialog);
    // Paints the dialog and its children at once; otherwise the picture could be taken before
    // their paint messages are handled.
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    saved = DialogScripter::savePng(dialog, "languageDialog.png");
    DialogScripter::click(dialog, "&Cancel");
  });
  EXPECT_EQ(chooseLanguage(nullptr, 1), 0);
  EXPECT_TRUE(saved);
  EXPECT_EQ(currentLanguage(), russian());
}
