/*
 * Checks three ready-made dialogs from the caller's side: entering a text, reading one, and
 * choosing a node from a tree. Each call blocks until its dialog is closed, so a script for the
 * dialog's title is set up first and what it saw on the screen is compared afterwards, together
 * with the value the call gave back.
 */
#include "window/forms/stockDialogs.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "tests/support/dialogScripter.h"
#include "tests/window/views/tree/treeTestNodes.h"
#include "window/core/HWindowTypeViews.h"
#include "window/core/startup.h"

namespace {
void prepareFramework() {
  if (!instanceHandle) instanceHandle = GetModuleHandleA(nullptr);
  installWindowTypeViews();
}
}  // namespace

TEST(inputTextDialog, GivesTheTypedTextOnOkAndNothingOnCancel) {
  prepareFramework();
  struct Case {
    const char* initial;
    const char* typed;  // null: leave the field as it is
    const char* button;
    const char* shown;
    const char* expected;  // null: no text comes back
  };
  // Ok gives a text back even when none was passed in or typed, while Cancel gives null even after
  // typing. A caller can thus tell the two apart by the pointer alone.
  const Case cases[] = {
      {"old name", "new name", "&Ok", "old name", "new name"},
      {nullptr, nullptr, "&Ok", "", ""},
      {nullptr, "typed", "&Cancel", "", nullptr},
      {"kept", nullptr, "&Ok", "kept", "kept"},
  };
  for (const Case& c : cases) {
    std::string shown = "(no editor)";
    RECT bounds = {};
    DialogScripter script;
    script.on("Name", [&](HWND dialog) {
      GetWindowRect(dialog, &bounds);
      auto edits = DialogScripter::editors(dialog);
      if (edits.size() != 1) return;
      shown = DialogScripter::textOf(edits[0]);
      if (c.typed) SetWindowTextA(edits[0], c.typed);
      DialogScripter::click(dialog, c.button);
    });
    // The text comes back as an array that the caller owns; the unique_ptr frees it with delete[]
    // and does nothing for the null of a Cancel.
    std::unique_ptr<char[]> result(inputTextDialog("Name", c.initial, 30, nullptr));
    SCOPED_TRACE(std::string(c.initial ? c.initial : "(null)") + " " + c.button);
    EXPECT_FALSE(script.stuck());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(bounds.left, 50);
    EXPECT_EQ(bounds.top, 50);
    if (c.expected) {
      ASSERT_NE(result, nullptr);
      EXPECT_STREQ(result.get(), c.expected);
    } else {
      EXPECT_EQ(result, nullptr);
    }
  }
}

TEST(showTextDialog, ShowsTheTextReadOnlyOnManyLines) {
  prepareFramework();
  const char* text = "first line\nsecond line";
  std::string shown;
  LONG style = 0;
  DialogScripter script;
  script.on("Licence", [&](HWND dialog) {
    auto edits = DialogScripter::editors(dialog);
    if (edits.size() == 1) {
      shown = DialogScripter::textOf(edits[0]);
      style = GetWindowLongA(edits[0], GWL_STYLE);
    }
    DialogScripter::click(dialog, "&Ok");
  });
  EXPECT_EQ(showTextDialog("Licence", text, nullptr), 1);
  EXPECT_FALSE(script.stuck());
  // The editor shows the library's line ends as the control wants them.
  EXPECT_EQ(shown, "first line\r\nsecond line");
  EXPECT_TRUE(style & ES_READONLY);
  EXPECT_TRUE(style & ES_MULTILINE);
}

TEST(treeChoiceDialog, GivesTheNodeChosenInTheTreeOnOkAndNullOnCancel) {
  prepareFramework();
  // One tree serves both rounds, so closing the first dialog must leave its nodes in place for the
  // second.
  SmallTree tree;
  struct Case {
    const char* button;
    bool chosen;
  };
  for (const Case& c : {Case{"&Ok", true}, Case{"&Cancel", false}}) {
    DialogScripter script;
    RECT placed = {};
    script.on("Folders", [&](HWND dialog) {
      GetWindowRect(dialog, &placed);
      for (HWND child : DialogScripter::children(dialog)) {
        // Whatever is not a button is taken for the tree view. The keys are sent and not posted,
        // so the selection has moved before the button is clicked.
        if (DialogScripter::classOf(child) == "Button") continue;
        // From the root one row down: the first child.
        SendMessageA(child, WM_KEYDOWN, VK_DOWN, 0);
        SendMessageA(child, WM_KEYUP, VK_DOWN, 0);
      }
      DialogScripter::click(dialog, c.button);
    });
    HTreeNode* node = treeChoiceDialog("Folders", &tree);
    EXPECT_FALSE(script.stuck());
    // The result is a pointer to one of the tree's own nodes and not a copy, so nothing is freed
    // here. Cancel gives null although a node was selected.
    EXPECT_EQ(node, c.chosen ? static_cast<HTreeNode*>(tree.node(0)) : nullptr) << c.button;
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.top, 10);
  }
}
