/*
 * Runs the options dialog with a script in the user's place and checks that ticking the first box
 * and pressing Ok changes one setting and leaves the other alone. The dialog can be made only once
 * the application has loaded its settings, so it is asked for both before and after that.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/dialogScripter.h"
#include "window/core/HAppSettings.h"
#include "window/core/HApplication.h"
#include "window/core/HShowFormCall.h"
#include "window/core/HWindowTypeViews.h"
#include "window/core/appDialogs.h"
#include "window/core/startup.h"
#include "window/forms/HForm.h"

namespace {
constexpr const char* kProgram = "MorvantaOptionsTest";

// The low four bits of a button's style hold its kind, which keeps push buttons and radio buttons
// out. The order is that of children(), and the test relies on it when it clicks the first box.
std::vector<HWND> checkBoxes(HWND dialog) {
  std::vector<HWND> found;
  for (HWND child : DialogScripter::children(dialog)) {
    LONG kind = GetWindowLongA(child, GWL_STYLE) & 0x0F;
    if (DialogScripter::classOf(child) == "Button" && (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX))
      found.push_back(child);
  }
  return found;
}
}  // namespace

TEST(optionsDialog, NeedsTheSettingsAndMovesTheTickedOptionsIntoThem) {
  if (!instanceHandle) instanceHandle = GetModuleHandleA(nullptr);
  installWindowTypeViews();
  HApplication application(kProgram);
  EXPECT_EQ(optionsDialog(), nullptr);

  application.loadSettings();
  ASSERT_NE(application.settings(), nullptr);
  application.settings()->trayMinimize = 0;
  application.settings()->autostart = 0;
  std::unique_ptr<HCallback> call;
  {
    // A clone keeps the form when the first call is gone.
    HShowFormCall first(optionsDialog());
    ASSERT_NE(first.form(), nullptr);
    call.reset(first.clone());
  }
  bool labels = false;
  // Stays -1 if the script step never runs, unlike a dialog without boxes.
  int boxes = -1;
  DialogScripter script;
  script.on(std::string(kProgram) + " Options", [&](HWND dialog) {
    labels = DialogScripter::childWithText(dialog, "Minimize into tray") &&
             DialogScripter::childWithText(dialog, "Invoke at Windows startup");
    std::vector<HWND> found = checkBoxes(dialog);
    boxes = static_cast<int>(found.size());
    if (!found.empty()) SendMessageA(found[0], BM_CLICK, 0, 0);
    DialogScripter::click(dialog, "&Ok");
  });
  // Blocks until the script has closed the dialog, so the captured locals are complete afterwards.
  EXPECT_EQ(call->invoke(), 1);
  EXPECT_FALSE(script.stuck());
  EXPECT_TRUE(labels);
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(application.settings()->trayMinimize, 1);
  EXPECT_EQ(application.settings()->autostart, 0);
  call.reset();
  RegDeleteTreeA(HKEY_CURRENT_USER, "software\\Pelorin\\MorvantaOptionsTest");
}
