/*
 * Drives form, page and field dialogs through real windows. Columns bind plain variables to
 * editors: the values appear in the editors when the dialog is shown and go back into the
 * variables on Ok. A modal test sets up its script before it runs the dialog, because the run call
 * returns only when the dialog has closed; the script's steps therefore store what they see in
 * locals, and the checks follow the call. The modeless tests use no script and close the window
 * themselves.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/datamodel/HIntegerType.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/notify/HCallList.h"
#include "foundation/notify/HCallback.h"
#include "foundation/text/heapStrings.h"
#include "tests/support/dialogScripter.h"
#include "window/controls/HLabel.h"
#include "window/core/HWindowTypeViews.h"
#include "window/core/cellMetrics.h"
#include "window/core/frameDialogProc.h"
#include "window/core/screenMetrics.h"
#include "window/core/startup.h"
#include "window/forms/HFieldDialog.h"
#include "window/forms/HForm.h"
#include "window/forms/HPageDialog.h"

namespace {
void prepareFramework() {
  if (!instanceHandle) instanceHandle = GetModuleHandleA(nullptr);
  installWindowTypeViews();
  // Posted notices reach their listeners through the dialog's loop.
  installCallQueuePoster();
}

// A form on two plain variables.
struct Person {
  std::int32_t age = 42;
  // Heap memory, since the form writes through the address of this pointer and the destructor
  // frees whatever string it then holds. A literal here would break the delete[].
  char* name = strDup("Ann");
  ~Person() { delete[] name; }
};

// The locators refer to the members of person, so person must outlive the form. Name is added
// first, which makes it field 0 and the first editor in the scripts. The caller deletes the form.
HForm* personForm(Person& person, const char* title) {
  HForm* form = new HForm(title);
  form->addColumn("Name", new HFixedLocator(&person.name), new HStringType(0, 20, 1));
  form->addColumn("Age", new HFixedLocator(&person.age), new HIntegerType(0));
  return form;
}

// As a validator, the 0 it returns stops Ok from closing the dialog. The count goes through the
// pointer handed to the HMethodCallback.
int refuse(void* calls) {
  ++*static_cast<int*>(calls);
  return 0;
}

// The nonzero counterpart of refuse. As a change handler its count shows how often the handlers
// ran; as the second validator it must not be reached at all.
int accept(void* calls) {
  ++*static_cast<int*>(calls);
  return 1;
}
}  // namespace

TEST(PageDialog, OkMovesTheTypedValuesIntoTheVariables) {
  prepareFramework();
  Person person;
  HForm* form = personForm(person, "Person");
  std::vector<std::string> shown;
  int handlers = 0;
  form->changeHandlers().add(new HMethodCallback(&handlers, accept));
  DialogScripter script;
  script.on("Person", [&](HWND dialog) {
    std::vector<HWND> edits = DialogScripter::editors(dialog);
    for (HWND edit : edits) shown.push_back(DialogScripter::textOf(edit));
    // With any other number of editors nothing is typed, but Ok still closes the dialog, so the
    // test goes on to fail in the checks below instead of hanging.
    if (edits.size() == 2) {
      SetWindowTextA(edits[0], "Bob");
      SetWindowTextA(edits[1], "-7");
    }
    DialogScripter::click(dialog, "&Ok");
  });
  EXPECT_EQ(form->runDialog(nullptr, 10, 10), 1);
  EXPECT_FALSE(script.stuck());
  EXPECT_EQ(shown, (std::vector<std::string>{"Ann", "42"}));
  EXPECT_STREQ(person.name, "Bob");
  EXPECT_EQ(person.age, -7);
  // Two fields changed and the handler ran once: it is called for the Ok as a whole, not for each
  // field.
  EXPECT_EQ(handlers, 1);
  // The controls went with the dialog; the form can be shown again.
  EXPECT_EQ(form->fieldAt(0)->editor, nullptr);
  EXPECT_EQ(form->fieldAt(1)->label, nullptr);
  EXPECT_EQ(dialogList().count(), 0);
  delete form;
}

TEST(PageDialog, CancelAndTheCloseBoxMoveNothing) {
  prepareFramework();
  struct Case {
    const char* what;
    bool closeBox;
  };
  for (const Case& c : {Case{"cancel button", false}, Case{"close box", true}}) {
    Person person;
    HForm* form = personForm(person, "Person");
    DialogScripter script;
    script.on("Person", [&](HWND dialog) {
      // Something is typed first, so that an unchanged name proves the text was dropped and not
      // just that there was nothing to move.
      SetWindowTextA(DialogScripter::editors(dialog).at(0), "Bob");
      if (c.closeBox) {
        SendMessageA(dialog, WM_CLOSE, 0, 0);
      } else {
        DialogScripter::click(dialog, "&Cancel");
      }
    });
    EXPECT_EQ(form->runDialog(nullptr, 10, 10), 0) << c.what;
    EXPECT_FALSE(script.stuck()) << c.what;
    EXPECT_STREQ(person.name, "Ann") << c.what;
    EXPECT_EQ(dialogList().count(), 0) << c.what;
    delete form;
  }
}

TEST(PageDialog, ARefusingValidatorKeepsThePageOpenWithTheValuesTransferred) {
  prepareFramework();
  Person person;
  HForm* form = personForm(person, "Checked");
  int first = 0;
  int second = 0;
  form->addValidator(new HMethodCallback(&first, refuse));
  form->addValidator(new HMethodCallback(&second, accept));
  std::string nameWhileOpen;
  DialogScripter script;
  // Both steps wait for the same title. The first one's Ok is refused, so the dialog is still
  // there for the second; had it closed, a step would be left over and stepsLeft() would not be 0.
  script
      .on("Checked",
          [&](HWND dialog) {
            SetWindowTextA(DialogScripter::editors(dialog).at(0), "Typed");
            DialogScripter::click(dialog, "&Ok");
          })
      .on("Checked", [&](HWND dialog) {
        // Still open: the refusal left it, with the typed value already in
        // the variable.
        nameWhileOpen = person.name ? person.name : "(null)";
        DialogScripter::click(dialog, "&Cancel");
      });
  EXPECT_EQ(form->runDialog(nullptr, 10, 10), 0);
  EXPECT_FALSE(script.stuck());
  EXPECT_EQ(script.stepsLeft(), 0);
  EXPECT_EQ(nameWhileOpen, "Typed");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);  // not asked after the first refused
  delete form;
}

TEST(PageDialog, EnterAndEscapeReachOkAndCancelWhateverWasMadeFirst) {
  prepareFramework();
  struct Case {
    const char* what;
    UINT key;
    int result;
  };
  const Case cases[] = {{"Enter", VK_RETURN, 1}, {"Escape", VK_ESCAPE, 0}};
  for (const Case& c : cases) {
    Person person;
    HForm* form = personForm(person, "Keys");
    std::string okText, cancelText;
    DialogScripter script;
    script.on("Keys", [&](HWND dialog) {
      // Windows' dialog keyboard handling turns Escape into the command IDCANCEL and Enter into
      // that of the default button, or IDOK without one. The buttons therefore have to carry these
      // two ids, whatever the order they were created in.
      okText = DialogScripter::textOf(GetDlgItem(dialog, IDOK));
      cancelText = DialogScripter::textOf(GetDlgItem(dialog, IDCANCEL));
      HWND edit = DialogScripter::editors(dialog).at(0);
      SetWindowTextA(edit, "Keyed");
      // The editor gets the focus as it would have while typing. The key is then posted, not sent:
      // a sent message goes straight to the editor's window procedure and skips the loop that
      // translates dialog keys.
      SetFocus(edit);
      // Through the dialog's own loop, as a key press would come.
      PostMessageA(edit, WM_KEYDOWN, c.key, 0);
    });
    EXPECT_EQ(form->runDialog(nullptr, 10, 10), c.result) << c.what;
    EXPECT_FALSE(script.stuck()) << c.what;
    EXPECT_EQ(okText, "&Ok") << c.what;
    EXPECT_EQ(cancelText, "&Cancel") << c.what;
    EXPECT_STREQ(person.name, c.result ? "Keyed" : "Ann") << c.what;
    delete form;
  }
}

TEST(PageDialog, WithoutAFormOnlyTheButtonsAndHelpOnlyWithATopic) {
  prepareFramework();
  struct Case {
    const char* topic;
    std::vector<std::string> buttons;
  };
  const Case cases[] = {{nullptr, {"&Ok", "&Cancel"}}, {"setup.htm", {"&Ok", "&Cancel", "&Help"}}};
  for (const Case& c : cases) {
    HPageDialog dialog(nullptr, nullptr, 10, 10);
    dialog.setTitle("Empty");
    dialog.setHelpTopic(c.topic);
    std::vector<std::string> buttons;
    // A value no dialog can give, so a step that never ran does not pass for a dialog without
    // editors.
    int edits = -1;
    DialogScripter script;
    script.on("", [&](HWND window) {
      buttons = DialogScripter::buttons(window);
      edits = static_cast<int>(DialogScripter::editors(window).size());
      DialogScripter::click(window, "&Ok");
    });
    EXPECT_EQ(dialog.runModal(), 1);
    EXPECT_FALSE(script.stuck());
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(edits, 0);
  }
}

TEST(DialogWindow, ModelessDialogIsDestroyedWhenClosedAndLeavesTheList) {
  prepareFramework();
  HPageDialog dialog(nullptr, nullptr, 10, 10);
  ASSERT_EQ(dialog.showModeless(), 1);
  EXPECT_FALSE(dialog.isModal());
  // Kept in a local so that the window can still be asked about after cancel() has destroyed it.
  HWND window = dialog.hwnd();
  ASSERT_TRUE(IsWindow(window));
  // The busy pump builds the content: MSG_FRAME_CREATED is dispatched.
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  EXPECT_EQ(dialogList().count(), 1);
  EXPECT_FALSE(DialogScripter::buttons(window).empty());

  dialog.cancel();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(dialogList().count(), 0);
}

TEST(DialogWindow, TheCreatedDialogHasTheSizeItsTemplateAskedFor) {
  prepareFramework();
  HDialogWindow dialog(nullptr, "Sized", 40, 30, 300, 200);
  ASSERT_EQ(dialog.showModeless(), 1);
  HWND window = dialog.hwnd();
  EXPECT_EQ(DialogScripter::textOf(window), "Sized");
  // A dialog template counts in dialog units, and the conversion rounds, so 300x200 pixels need
  // not come back exactly. The expected size is therefore taken the same way: pixels to units
  // here, then units to pixels by MapDialogRect, which uses the font of the dialog itself.
  HSize units = dialogUnitsFromPixels(dialogBaseUnitsFrom(static_cast<std::uint32_t>(GetDialogBaseUnits())), 300, 200);
  HSize origin = dialogUnitsFromPixels(dialogBaseUnitsFrom(static_cast<std::uint32_t>(GetDialogBaseUnits())), 40, 30);
  RECT expected = {origin.cx, origin.cy, origin.cx + units.cx, origin.cy + units.cy};
  MapDialogRect(window, &expected);
  RECT client;
  GetClientRect(window, &client);
  // A client rectangle starts at 0,0, so its right and bottom are the width and height.
  EXPECT_EQ(client.right, expected.right - expected.left);
  EXPECT_EQ(client.bottom, expected.bottom - expected.top);
  dialog.closeModeless();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(dialogList().count(), 0);
}

TEST(PageDialog, AFormThatGrowsWhileShownResizesItsDialog) {
  prepareFramework();
  Person person;
  HForm* form = personForm(person, "Growing");
  int widthBefore = 0;
  int widthAfter = 0;
  DialogScripter script;
  // The first step notes the width and asks for the new layout; the second finds the same dialog
  // again later and notes the width it has by then.
  script
      .on("Growing",
          [&](HWND dialog) {
            RECT client;
            GetClientRect(dialog, &client);
            widthBefore = client.right;
            // The name's label gets a longer text, and the form lays itself
            // out again.
            form->fieldAt(0)->label->setText("A name label far longer than before");
            form->relayout(nullptr);
          })
      .on("Growing", [&](HWND dialog) {
        RECT client;
        GetClientRect(dialog, &client);
        widthAfter = client.right;
        DialogScripter::click(dialog, "&Ok");
      });
  EXPECT_EQ(form->runDialog(nullptr, 10, 10), 1);
  EXPECT_FALSE(script.stuck());
  EXPECT_GT(widthBefore, 0);
  // Asks for more than 50 pixels of growth, so a change of a pixel or two from rounding does not
  // count as a resize.
  EXPECT_GT(widthAfter, widthBefore + 50);
  delete form;
}

// A check box measures at one size and is placed at another: laying the
// form out resizes it twice and the dialog must still come to rest, or its
// queue never empties and no timer (the scripter's among them) arrives.
TEST(PageDialog, ACheckBoxRowComesToRest) {
  prepareFramework();
  // Starts at 0, so a single click must leave 1 after Ok; a box clicked twice would be back at 0.
  std::int32_t ticked = 0;
  HForm* form = new HForm("Ticking");
  form->addColumn("Ticked", new HFixedLocator(&ticked), new HFlagType);
  DialogScripter script(3000);
  script.on("Ticking", [&](HWND dialog) {
    for (HWND child : DialogScripter::children(dialog))
      if ((GetWindowLongA(child, GWL_STYLE) & 0x0F) == BS_AUTOCHECKBOX) SendMessageA(child, BM_CLICK, 0, 0);
    DialogScripter::click(dialog, "&Ok");
  });
  EXPECT_EQ(form->runDialog(nullptr, 10, 10), 1);
  EXPECT_FALSE(script.stuck());
  EXPECT_EQ(ticked, 1);
  delete form;
}

TEST(FieldDialog, OkMovesTheValuesWithoutValidationAndTheFieldsGo) {
  prepareFramework();
  Person person;
  // Declared before the dialog and so destroyed after it: the fields refer to bindings that were
  // added to this mapping.
  HTableMapping mapping;
  HColumnBinding* age = new HColumnBinding("Age", new HFixedLocator(&person.age), new HIntegerType(0));
  mapping.addBinding(age);
  HFieldDialog dialog(nullptr, "Fields", 10, 10);
  dialog.addField(new HFormField(age));
  std::string shown;
  std::vector<std::string> buttons;
  DialogScripter script;
  script.on("Fields", [&](HWND window) {
    HWND edit = DialogScripter::editors(window).at(0);
    shown = DialogScripter::textOf(edit);
    buttons = DialogScripter::buttons(window);
    SetWindowTextA(edit, "50");
    DialogScripter::click(window, "&Ok");
  });
  EXPECT_EQ(dialog.runModal(), 1);
  EXPECT_FALSE(script.stuck());
  EXPECT_EQ(shown, "42");
  EXPECT_EQ(buttons, (std::vector<std::string>{"&Ok", "&Cancel"}));
  EXPECT_EQ(person.age, 50);
  // The fields are gone when runModal() returns, so showing this dialog again would need them
  // added anew. A form keeps its fields and loses only their controls.
  EXPECT_EQ(dialog.fieldCount(), 0);
}

TEST(FieldDialog, LabelsAndEditorsStandInAGridAboveTheButtons) {
  prepareFramework();
  Person person;
  HTableMapping mapping;
  HColumnBinding* name = new HColumnBinding("Name", new HFixedLocator(&person.name), new HStringType(0, 20, 1));
  HColumnBinding* age = new HColumnBinding("Age", new HFixedLocator(&person.age), new HIntegerType(0));
  mapping.addBinding(name);
  mapping.addBinding(age);
  HFieldDialog dialog(nullptr, "Grid", 10, 10);
  dialog.addField(new HFormField(name));
  dialog.addField(new HFormField(age));
  std::vector<RECT> labels;
  std::vector<RECT> editorClients;
  std::vector<RECT> editors;
  std::vector<RECT> buttons;
  RECT client = {};
  DialogScripter script;
  script.on("Grid", [&](HWND window) {
    // GetWindowRect gives screen coordinates. Mapping from null, the screen, to the dialog turns
    // both corners, the two points counted by the last argument, into coordinates that can be
    // compared with the dialog's client area.
    auto placeOf = [window](HWND control) {
      RECT rect;
      GetWindowRect(control, &rect);
      MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
      return rect;
    };
    for (const char* text : {"Name", "Age"}) labels.push_back(placeOf(DialogScripter::childWithText(window, text)));
    for (HWND edit : DialogScripter::editors(window)) {
      editors.push_back(placeOf(edit));
      RECT inner;
      // Taken besides the outer rectangle because a border would add to the size, and the room for
      // characters is checked exactly.
      GetClientRect(edit, &inner);
      editorClients.push_back(inner);
    }
    for (const char* text : {"&Ok", "&Cancel"}) buttons.push_back(placeOf(DialogScripter::childWithText(window, text)));
    GetClientRect(window, &client);
    // Only leaves a picture to look at; no check depends on it.
    DialogScripter::savePng(window, "field-dialog.png");
    DialogScripter::click(window, "&Cancel");
  });
  EXPECT_EQ(dialog.runModal(), 0);
  EXPECT_FALSE(script.stuck());
  // ASSERT and not EXPECT: the checks below index these vectors, and a missing control must end
  // the test before that.
  ASSERT_EQ(labels.size(), 2u);
  ASSERT_EQ(editors.size(), 2u);
  ASSERT_EQ(buttons.size(), 2u);
  // Labels in the first column, editors in the second, both starting at
  // their column's left edge; a gap of 16 pixels or more between the rows.
  EXPECT_EQ(labels[0].left, 0);
  EXPECT_EQ(labels[1].left, 0);
  EXPECT_EQ(editors[0].left, editors[1].left);
  // The first column is as wide as its widest label, so both editors start at or beyond the right
  // edge of the longer one.
  EXPECT_GE(editors[0].left, std::max(labels[0].right, labels[1].right));
  EXPECT_GE(editors[1].top - editors[0].bottom, 16);
  // The text editor's client area is its 20 characters by one line of
  // standard cells.
  const HSize& unit = standardCellSize();
  EXPECT_EQ(editorClients[0].right, 20 * unit.cx);
  EXPECT_EQ(editorClients[0].bottom, unit.cy);
  // The buttons side by side below every field, inside the dialog.
  EXPECT_GE(buttons[0].top, editors[1].bottom);
  EXPECT_EQ(buttons[0].top, buttons[1].top);
  EXPECT_LT(buttons[0].right, buttons[1].left);
  EXPECT_LE(buttons[1].right, client.right);
  EXPECT_LE(buttons[1].bottom, client.bottom);
  EXPECT_GE(client.right, editors[0].right);
}
