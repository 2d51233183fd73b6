/*
 * Drives an HWizard through scripted dialogs and checks its captions, buttons, stored values and
 * result. A Pages object builds the wizard, and a DialogScripter is given actions keyed by the
 * caption each page will show. The script has to be filled before run(), because run() returns
 * only once the wizard has ended: 1 after Finish, 0 after Cancel. Captions come from
 * HWizard::stepTitle, so script and wizard agree on the text, and stuck() then tells whether the
 * script came through.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/datamodel/HIntegerType.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/text/HLanguage.h"
#include "tests/support/dialogScripter.h"
#include "window/core/HWindowTypeViews.h"
#include "window/core/frameDialogProc.h"
#include "window/core/startup.h"
#include "window/forms/HWizard.h"

namespace {
// A wizard of pages titled as given, each page on one integer.
struct Pages {
  // Pages are added in the order of the titles, so a title's index is also its page's index and
  // the index of its integer in values.
  explicit Pages(std::vector<const char*> pageTitles, const char* wizardTitle = "Setup")
      : titles(pageTitles), wizard(wizardTitle) {
    // Set only while still null, so a handle stored earlier in the process is kept.
    if (!instanceHandle) instanceHandle = GetModuleHandleA(nullptr);
    installWindowTypeViews();
    // Sized once, before the loop takes addresses of the elements. Growing the vector later could
    // move them and leave the locators pointing at freed memory.
    values.resize(titles.size(), 0);
    for (std::size_t i = 0; i < titles.size(); ++i) {
      HForm* page = new HForm(titles[i]);
      page->addColumn("Value", new HFixedLocator(&values[i]), new HIntegerType(0));
      wizard.add(page);
    }
  }
  // The index counts from 0 while the caption counts from 1: with three pages, caption(1) gives
  // "Setup - Step 2 of 3 - Folder".
  std::string caption(int index) const {
    return HWizard::stepTitle("Setup", index, wizard.count(), titles[index]).text();
  }
  // Declared before wizard and so destroyed after it, since the pages' locators point into this
  // storage.
  std::vector<std::int32_t> values;
  std::vector<const char*> titles;
  HWizard wizard;
};

// Clicks the button on the page, after noting the buttons it shows.
DialogScripter::Action press(const char* button, std::vector<std::vector<std::string>>* shown = nullptr) {
  // The lambda keeps the bare pointers, so the vector behind shown must live until run() has
  // returned.
  return [button, shown](HWND dialog) {
    // The buttons are read before the click, which takes the wizard off this page.
    if (shown) shown->push_back(DialogScripter::buttons(dialog));
    DialogScripter::click(dialog, button);
  };
}
}  // namespace

TEST(Wizard, StepCaptionsInBothLanguages) {
  EXPECT_STREQ(HWizard::stepTitle("Setup", 0, 3, "Licence").text(), "Setup - Step 1 of 3 - Licence");
  // The language is shared by the whole process. It is put back at the end, also after a failed
  // EXPECT, so that later tests still find the English captions.
  HLanguage* english = currentLanguage();
  setCurrentLanguage(findLanguage("RUSSIAN"));
  EXPECT_STREQ(HWizard::stepTitle("Установка", 1, 3, "Папка").text(), "Установка - Шаг 2 из 3 - Папка");
  setCurrentLanguage(english);
}

TEST(Wizard, ForwardForwardFinishWithTheButtonsOfEachPage) {
  Pages pages({"Licence", "Folder", "Copy"});
  std::vector<std::vector<std::string>> shown;
  DialogScripter script;
  script.on(pages.caption(0), press("Forward    >>", &shown))
      .on(pages.caption(1), press("Forward    >>", &shown))
      .on(pages.caption(2), [&](HWND dialog) {
        shown.push_back(DialogScripter::buttons(dialog));
        DialogScripter::savePng(dialog, "wizard-last-page.png");
        DialogScripter::click(dialog, "Finish");
      });
  // The last page's own handler clicks Finish, and that makes the result 1.
  EXPECT_EQ(pages.wizard.run(), 1);
  EXPECT_FALSE(script.stuck());
  EXPECT_EQ(script.seen(), (std::vector<std::string>{"Setup - Step 1 of 3 - Licence", "Setup - Step 2 of 3 - Folder",
                                                     "Setup - Step 3 of 3 - Copy"}));
  // The first page has no Back, and the last has Finish in the place of Forward.
  const std::vector<std::vector<std::string>> expected = {
      {"&Cancel", "Forward    >>"}, {"&Cancel", "<<    Back", "Forward    >>"}, {"&Cancel", "<<    Back", "Finish"}};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(dialogList().count(), 0);
}

TEST(Wizard, BackShowsThePreviousPageAndItsValues) {
  Pages pages({"Licence", "Folder", "Copy"});
  std::string valueShownAgain;
  DialogScripter script;
  script
      .on(pages.caption(0),
          [](HWND dialog) {
            // The text goes into the edit control alone; storing it in values[0] is left to the
            // wizard when Forward is clicked.
            SetWindowTextA(DialogScripter::editors(dialog).at(0), "17");
            DialogScripter::click(dialog, "Forward    >>");
          })
      .on(pages.caption(1), press("<<    Back"))
      .on(pages.caption(0), [&](HWND dialog) {
        // The same caption is scripted twice. The steps are used up in order, so this action meets
        // the second showing of page 1.
        valueShownAgain = DialogScripter::textOf(DialogScripter::editors(dialog).at(0));
        // The first page has Cancel where later ones have Back: the wizard ends.
        DialogScripter::click(dialog, "&Cancel");
      });
  EXPECT_EQ(pages.wizard.run(), 0);
  EXPECT_FALSE(script.stuck());
  // No step left over means that the return to page 1 really took place.
  EXPECT_EQ(script.stepsLeft(), 0);
  EXPECT_EQ(valueShownAgain, "17");
  // The 17 stays stored although the wizard was cancelled: Cancel does not take back what a page
  // has handed over.
  EXPECT_EQ(pages.values[0], 17);
}

TEST(Wizard, CancelOnALaterPageEndsAtOnce) {
  Pages pages({"Licence", "Folder", "Copy"});
  DialogScripter script;
  script.on(pages.caption(0), press("Forward    >>")).on(pages.caption(1), press("&Cancel"));
  EXPECT_EQ(pages.wizard.run(), 0);
  EXPECT_FALSE(script.stuck());
  // Page 1 was not shown again.
  EXPECT_EQ(script.seen().size(), 2u);
}

TEST(Wizard, OnePageAndHelpOnlyWhereThereIsATopic) {
  // A single page is first and last at once, so it has neither Back nor Forward.
  Pages pages({"Only"});
  std::vector<std::vector<std::string>> shown;
  DialogScripter script;
  script.on(pages.caption(0), press("Finish", &shown));
  EXPECT_EQ(pages.wizard.run(), 1);
  EXPECT_FALSE(script.stuck());
  // Fatal on failure, because shown[0] is read next.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (std::vector<std::string>{"&Cancel", "Finish"}));

  // The wizard's topic goes to pages without their own.
  Pages helped({"Licence", "Folder"});
  helped.wizard.setHelpTopic("setup.htm");
  // Still holds the buttons of the first wizard, which would shift the comparison below.
  shown.clear();
  DialogScripter again;
  again.on(helped.caption(0), press("Forward    >>", &shown)).on(helped.caption(1), press("Finish", &shown));
  EXPECT_EQ(helped.wizard.run(), 1);
  EXPECT_FALSE(again.stuck());
  const std::vector<std::vector<std::string>> expected = {{"&Cancel", "Forward    >>", "&Help"},
                                                          {"&Cancel", "<<    Back", "Finish", "&Help"}};
  EXPECT_EQ(shown, expected);
}

TEST(Wizard, WithoutPagesFinishesAtOnce) {
  // No script is needed, as no page comes up to wait for a click; the result is the same 1 as
  // after Finish.
  Pages pages({});
  EXPECT_EQ(pages.wizard.run(), 1);
}
