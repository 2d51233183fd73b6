/*
 * Checks forms, their layout cells and the form view against real controls created in a
 * RecordingFrame. A column joins a locator, which says where the value lives, to a type, which
 * supplies the editor. show() creates the controls, transferData(0) fills them from the variables
 * and transferData(1) writes them back. Change notices are posted, so a test must deliver the
 * queues before it looks at the modified state or the listener.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "foundation/datamodel/HIntegerType.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/notify/HCallback.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/postedMessageQueue.h"
#include "foundation/text/heapStrings.h"
#include "tests/window/controls/controlHarness.h"
#include "window/controls/HLabel.h"
#include "window/controls/HPushButton.h"
#include "window/core/HWindowTypeViews.h"
#include "window/core/screenMetrics.h"
#include "window/forms/HCharSizedCell.h"
#include "window/forms/HForm.h"
#include "window/forms/HFormChanged.h"
#include "window/forms/HFormLayoutItem.h"
#include "window/forms/HFormView.h"
#include "window/forms/HWindowCell.h"
#include "window/forms/layoutAlignment.h"

namespace {
// What a form tells its listeners.
class FormListener : public HListener {
 public:
  int handleMessage(HMessage* message) override {
    // The casts are unchecked, so the order matters: the type is tested before the code is read,
    // and the code before the message is taken as HFormChanged.
    if (message->type == kNotifyMessageType && static_cast<HNotifyMessage*>(message)->code == kNotifyChanged)
      changed.push_back(static_cast<HFormChanged*>(message)->fieldIndex);
    return 0;
  }
  std::vector<int> changed;
};

void deliverEverything() {
  // Deferred calls run first, so that messages they post are still delivered in the same pass.
  HDeferredCalls::instance().runAll();
  deliverPostedMessages();
}

struct Variables {
  std::int32_t number = 5;
  // Must be a heap string: a transfer can replace this pointer, and the destructor releases
  // whatever it then holds with delete[].
  char* text = strDup("first");
  ~Variables() { delete[] text; }
};
}  // namespace

TEST(Form, TransfersBothWaysAndTellsWhichFieldTheUserChanged) {
  installWindowTypeViews();
  RecordingFrame frame;
  // Declared before the form and so destroyed after it, because the fixed locators keep the
  // addresses of these members.
  Variables values;
  HForm form("Values");
  form.addColumn("Number", new HFixedLocator(&values.number), new HIntegerType(0));
  HFormField* textField =
      static_cast<HFormField*>(form.addColumn("Text", new HFixedLocator(&values.text), new HStringType(0, 20, 1)));
  ASSERT_EQ(form.fieldAt(1), textField);
  EXPECT_EQ(form.fieldAt(-1), nullptr);
  EXPECT_EQ(form.fieldAt(2), nullptr);

  // Hidden, a transfer touches nothing.
  form.transferData(1, nullptr);
  EXPECT_EQ(values.number, 5);

  FormListener listener;
  form.link(&listener);
  form.show(&frame);
  ASSERT_NE(textField->editor, nullptr);
  ASSERT_NE(textField->label, nullptr);
  form.transferData(0, nullptr);
  HWND textWindow = textField->editor->owner()->hwnd();
  EXPECT_EQ(windowText(textWindow), "first");
  // Drains the notices left from showing and filling the controls, so that the list afterwards
  // holds only what typing causes.
  deliverEverything();
  listener.changed.clear();

  // Typing into the second field.
  SendMessageA(textWindow, EM_SETSEL, 0, -1);
  // The whole text is selected at this point, so the letter replaces \"first\" instead of being
  // added to it.
  typeChars(textWindow, "t");
  EXPECT_FALSE(form.isModified());  // the control's notice is posted
  deliverEverything();
  EXPECT_TRUE(form.isModified());
  EXPECT_EQ(listener.changed, std::vector<int>{1});

  // Writing back also clears the modified state.
  form.transferData(1, nullptr);
  EXPECT_FALSE(form.isModified());
  EXPECT_STREQ(values.text, "t");

  values.number = 99;
  // A variable changed from outside reaches its control only through a transfer in this direction.
  form.transferData(0, nullptr);
  EXPECT_EQ(windowText(form.fieldAt(0)->editor->owner()->hwnd()), "99");

  // Destroys the windows and clears the pointers in the fields; the handle saved earlier is what
  // lets the test ask Windows whether the window is gone.
  form.hideControls();
  EXPECT_EQ(textField->editor, nullptr);
  EXPECT_EQ(textField->label, nullptr);
  EXPECT_FALSE(IsWindow(textWindow));
  // The listener was declared after the form and is destroyed before it, so it has to be detached
  // here.
  form.unlink(&listener);
}

TEST(Form, LaysOutLabelsLeftOfTheirControls) {
  installWindowTypeViews();
  RecordingFrame frame;
  Variables values;
  HForm form("Values");
  form.addColumn("Number", new HFixedLocator(&values.number), new HIntegerType(0));
  form.addColumn(nullptr, new HFixedLocator(&values.text), new HStringType(0, 20, 1));
  form.show(&frame);
  HFormField* number = form.fieldAt(0);
  HFormField* text = form.fieldAt(1);
  // A field without a name gets a label without text.
  EXPECT_EQ(windowText(text->label->hwnd()), "");
  HWindow* numberEditor = number->editor->owner();
  HWindow* textEditor = text->editor->owner();
  EXPECT_LT(number->label->x() + number->label->width(), numberEditor->x());
  EXPECT_EQ(numberEditor->x(), textEditor->x());
  EXPECT_LT(numberEditor->y(), textEditor->y());
  // Sized in characters of the dialog base units: 20 for the text.
  RECT client;
  GetClientRect(textEditor->hwnd(), &client);
  // The client area starts at 0 and leaves out the border, so its right edge is the pure text
  // width: 20 times the base unit.
  EXPECT_EQ(client.right, dialogBaseUnits().base.cx * 20);
  form.hideControls();
}

TEST(Form, AFormWithoutFieldsShowsNothingAndValidates) {
  RecordingFrame frame;
  HForm form("Empty");
  form.show(&frame);
  form.transferData(1, nullptr);
  EXPECT_EQ(form.validate(), 1);
  // Even without fields, show() leaves a layout item, of zero width.
  ASSERT_NE(form.layoutItemHeld(), nullptr);
  EXPECT_EQ(form.layoutItemHeld()->bounds.cx, 0);
}

TEST(WindowCell, PlacesItsWindowAndMeasuresAsIt) {
  RecordingFrame frame;
  struct Case {
    const char* what;
    std::uint32_t alignment;
    int stretch;
    bool stretched;
  };
  const Case cases[] = {
      {"stretch to the cell", 0, 1, true},
      {"right without stretch", kAlignRight, 0, false},
      {"left", 0, 0, false},
  };
  for (const Case& c : cases) {
    HPushButton button(&frame, "b", 0, 0, 120, 24, nullptr);
    // The button's real size is read back instead of assuming the 120 x 24 asked for.
    HSize own;
    button.getSize(own);
    HWindowCell cell(&button, c.alignment);
    cell.setStretch(c.stretch);
    HSize size;
    cell.preferredSize(size);
    EXPECT_EQ(size.cx, own.cx) << c.what;
    // The cell gets its room first and its position second. For a button 120 wide, right alignment
    // gives x = 10 + 300 - 120 = 190.
    cell.resize(300, 40);
    cell.moveTo(10, 20);
    EXPECT_EQ(button.x(), c.alignment == kAlignRight ? 10 + 300 - own.cx : 10) << c.what;
    EXPECT_EQ(button.width(), c.stretched ? 300 : own.cx) << c.what;
    EXPECT_EQ(button.y(), 20) << c.what;
  }
  // Without a window: its own size, nothing placed.
  HWindowCell empty(nullptr, 0);
  empty.resize(7, 8);
  HSize size;
  empty.preferredSize(size);
  EXPECT_EQ(size.cx, 7);
  empty.moveTo(1, 1);
}

TEST(WindowCell, CharacterSizedCellsKeepTheControlsOwnWidthForMinusOne) {
  installWindowTypeViews();
  RecordingFrame frame;
  HStringType type(0, 20, 1);
  // At no size, as a form makes it.
  HValueHolderBase* editor = type.createEditorDefault(&frame);
  ASSERT_NE(editor, nullptr);
  HSize size;
  HSize own;
  editor->owner()->getSize(own);
  // Here -1 for the width and 0 for the height both keep the size the editor already has.
  HCharSizedCell keep(editor, -1, 0);
  keep.preferredSize(size);
  EXPECT_EQ(size.cx, own.cx);
  EXPECT_EQ(size.cy, own.cy);
  HCharSizedCell wide(editor, 10, -1);
  // Measuring also resizes the editor: its client area is 10 characters wide right after this
  // call.
  wide.preferredSize(size);
  RECT client;
  GetClientRect(editor->owner()->hwnd(), &client);
  EXPECT_EQ(client.right, 10 * dialogBaseUnits().base.cx);
}

TEST(FormView, ShowsAnObjectAndWritesTheControlsBackIntoIt) {
  installWindowTypeViews();
  RecordingFrame frame;
  struct Record {
    std::int32_t number;
  };
  Record first{11};
  Record second{22};
  HForm form("Record");
  // The path is an offset into whichever object the view holds, not a fixed address, so one form
  // can show first and then second.
  form.addColumn("Number", new HMemberPath(0), new HIntegerType(0));
  {
    // The inner scope destroys the view before the form, so the fields can be inspected
    // afterwards.
    HFormView view(&frame, &form, &first, 0);
    HWND editor = form.fieldAt(0)->editor->owner()->hwnd();
    EXPECT_EQ(windowText(editor), "11");
    // Fitted to the form's layout.
    EXPECT_EQ(view.client().cx, form.layoutItemHeld()->bounds.cx);

    // Changing the object refills the existing control, so the editor handle taken above stays
    // valid.
    view.valueHolder()->setValue(&second);
    EXPECT_EQ(windowText(editor), "22");
    SetWindowTextA(editor, "23");
    // Asking for the value is what writes the controls back, into the current object only: second
    // becomes 23 and first keeps 11.
    EXPECT_EQ(view.valueHolder()->getValueCopy(), nullptr);
    EXPECT_EQ(second.number, 23);
    EXPECT_EQ(first.number, 11);
  }
  // The controls went with the view; the fields no longer point at them.
  EXPECT_EQ(form.fieldAt(0)->editor, nullptr);
  EXPECT_EQ(form.fieldAt(0)->label, nullptr);
}
