/*
 * Runs the file-name row in a real dialog and drives it through its Browse button, once cancelling
 * the file chooser and once choosing a file. A script queued before the dialog opens types a name,
 * presses Browse, ends the chooser, reads the field back and presses Ok, all while runDialog is
 * blocking. The name must then agree in the field and in the caller's string, which the row
 * changes through the address it was given.
 */
#include "window/forms/HFileNameRow.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "foundation/containers/HValueArray.h"
#include "foundation/io/HDocType.h"
#include "foundation/text/heapStrings.h"
#include "tests/support/dialogScripter.h"
#include "window/core/HApplication.h"
#include "window/core/HWindowTypeViews.h"
#include "window/core/startup.h"

namespace {
constexpr const char* kProgram = "MorvantaFileRowTest";
constexpr int kFileNameCombo = 0x47c;  // cmb13 of the explorer-style chooser

std::string lower(std::string text) {
  // tolower is undefined for negative values, which a plain char above 127 can be, hence the cast.
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

TEST(HFileNameRow, BrowseTakesTheChosenFileAndCancelKeepsTheTypedName) {
  if (!instanceHandle) instanceHandle = GetModuleHandleA(nullptr);
  installWindowTypeViews();
  HApplication application(kProgram);
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string existing = std::string(temp) + "MorvantaRowTest.htm";
  CloseHandle(CreateFileA(existing.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));

  struct Case {
    const char* what;
    bool choose;
    std::string expected;
  };
  const Case cases[] = {{"cancel", false, "C:\\typed\\name.htm"}, {"choose", true, existing}};
  for (const Case& c : cases) {
    // A heap string, because the row works on the caller's pointer and may replace it. Whatever it
    // points to after the dialog belongs to the test and is freed with delete[].
    char* fileName = strDup("C:\\old\\name.htm");
    HValueArray codes(4, 4);
    codes.addValue(HDocType::kDocuments);
    HFileNameRow* row = new HFileNameRow("File", &fileName, codes, nullptr);
    std::string afterBrowse = "(not read)";
    std::vector<std::string> buttons;
    DialogScripter script(15000);
    script
        .on(kProgram,
            [&](HWND dialog) {
              buttons = DialogScripter::buttons(dialog);
              // Typed over the old name first, so the cancel case can tell the typed text from
              // both the old name and a chosen one.
              SetWindowTextA(DialogScripter::editors(dialog).at(0), "C:\\typed\\name.htm");
              // Posted: the chooser's own loop must run the next steps.
              PostMessageA(DialogScripter::childWithText(dialog, "Browse"), BM_CLICK, 0, 0);
            })
        .on("Open",
            [&](HWND chooser) {
              if (!c.choose) {
                PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
                return;
              }
              SetWindowTextA(GetDlgItem(chooser, kFileNameCombo), existing.c_str());
              PostMessageA(chooser, WM_COMMAND, IDOK, 0);
            })
        .on(kProgram, [&](HWND dialog) {
          afterBrowse = DialogScripter::textOf(DialogScripter::editors(dialog).at(0));
          DialogScripter::click(dialog, "&Ok");
        });
    int result = row->runDialog(nullptr, 10, 10);
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(script.stuck());
    EXPECT_EQ(script.stepsLeft(), 0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(buttons, (std::vector<std::string>{"Browse", "&Ok", "&Cancel"}));
    // Compared without regard to case, as Windows file names are.
    EXPECT_EQ(lower(afterBrowse), lower(c.expected));
    ASSERT_NE(fileName, nullptr);
    EXPECT_EQ(lower(fileName), lower(c.expected));
    delete row;
    delete[] fileName;
  }
  DeleteFileA(existing.c_str());
}
