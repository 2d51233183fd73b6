/*
 * Exercises radio choicers, the value type that creates them, sized fields and painted views on
 * real windows. Most checks compare an object's own state with what its window shows, or count
 * what is left after deletion. The frame is declared first in each test, so it outlives the
 * controls placed on it.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "foundation/notify/HDeferredCalls.h"
#include "tests/window/controls/controlHarness.h"
#include "window/controls/HRadioButton.h"
#include "window/controls/HRadioChoiceType.h"
#include "window/controls/HRadioChoicer.h"
#include "window/core/HCanvas.h"
#include "window/core/screenMetrics.h"
#include "window/forms/HSizedField.h"
#include "window/views/scene/HPaintedView.h"

namespace {
HPtrArray<char> textsOf(std::initializer_list<const char*> texts) {
  HPtrArray<char> array;
  // The cast only satisfies the array's type; the literals must not be written to.
  for (const char* text : texts) array.add(const_cast<char*>(text));
  return array;
}

// Which buttons show the check mark, as "100".
std::string marks(const HRadioChoicer& choicer) {
  // One character per button in index order, so the string also shows two marks or none.
  std::string out;
  for (int i = 0; i < choicer.buttons().count(); ++i)
    out += SendMessageA(choicer.buttons().at(i)->hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED ? '1' : '0';
  return out;
}

void click(HWindow* button) {
  SendMessageA(button->hwnd(), BM_CLICK, 0, 0);
  // Work the click has deferred must run before a test reads the result.
  HDeferredCalls::instance().runAll();
}
}  // namespace

TEST(HRadioChoicer, OneButtonCheckedAndOnlyValidIndexesSelect) {
  RecordingFrame frame;
  HPtrArray<char> texts = textsOf({"Descending", "Ascending", "Neither"});
  HRadioChoicer choicer(&frame, texts, 10, 10, 200, 90);
  ASSERT_EQ(choicer.buttons().count(), 3);
  EXPECT_EQ(choicer.valueHolder()->getInt(), 0);
  EXPECT_EQ(marks(choicer), "100");
  // One past the last index, a negative one, and the index already selected.
  for (int refused : {3, -1, 0}) {
    choicer.valueHolder()->setInt(refused);
    EXPECT_EQ(choicer.valueHolder()->getInt(), 0) << refused;
    EXPECT_EQ(marks(choicer), "100") << refused;
  }
  choicer.valueHolder()->setInt(2);
  EXPECT_EQ(marks(choicer), "001");
  // Windows leaves the mark alone: only the choicer moves it.
  click(choicer.buttons().at(1));
  EXPECT_EQ(choicer.valueHolder()->getInt(), 1);
  EXPECT_EQ(marks(choicer), "010");
  // Clicking the selected button again must not clear its mark.
  click(choicer.buttons().at(1));
  EXPECT_EQ(marks(choicer), "010");
  EXPECT_TRUE(frame.commands.empty()) << "a radio click ends with its choicer";
  // Buttons are the frame's children, laid one below the other on the
  // choicer's frame.
  EXPECT_EQ(choicer.buttons().at(0)->parent(), &frame);
  EXPECT_EQ(choicer.buttons().at(0)->x(), choicer.x() + 2);
  EXPECT_EQ(choicer.buttons().at(0)->y(), choicer.y() + 2);
  EXPECT_EQ(choicer.buttons().at(1)->y(), choicer.buttons().at(0)->y() + choicer.buttons().at(0)->height());
}

TEST(HRadioChoicer, PreferredSizesFromTheButtonTexts) {
  RecordingFrame frame;
  HPtrArray<char> none;
  HRadioChoicer empty(&frame, none, 0, 0, 100, 40);
  HSize size;
  empty.getSize(size);
  // Without buttons only the margin is left: 2 on each side, the same 2 by which the first button
  // is offset.
  EXPECT_EQ(size.cx, 4);
  EXPECT_EQ(size.cy, 4);

  HPtrArray<char> texts = textsOf({"a", "a much longer text"});
  HRadioChoicer choicer(&frame, texts, 0, 0, 100, 40);
  HSize shortOne;
  HSize longOne;
  choicer.buttons().at(0)->getSize(shortOne);
  choicer.buttons().at(1)->getSize(longOne);
  const HSize& cell = standardCellSize();
  EXPECT_GT(shortOne.cx, 3 * cell.cx);
  EXPECT_GT(longOne.cx, shortOne.cx);
  EXPECT_GE(shortOne.cy, cell.cy);
  choicer.getSize(size);
  // Buttons are stacked, so the widest one sets the width and the heights add up, each with the
  // margin of 4.
  EXPECT_EQ(size.cx, longOne.cx + 4);
  EXPECT_EQ(size.cy, shortOne.cy + longOne.cy + 4);
  EXPECT_EQ(choicer.buttons().at(1)->width(), longOne.cx) << "each button takes its own size";
}

TEST(HRadioChoicer, DeletingTheChoicerTakesItsButtons) {
  RecordingFrame frame;
  HPtrArray<char> texts = textsOf({"x", "y"});
  const int before = frame.children().count();
  auto* choicer = new HRadioChoicer(&frame, texts, 0, 0, 100, 40);
  // Two buttons and the choicer itself, all children of the frame.
  EXPECT_EQ(frame.children().count(), before + 3);
  // Fetched before the delete, because the button object is gone afterwards.
  HWND button = choicer->buttons().at(1)->hwnd();
  delete choicer;
  EXPECT_EQ(frame.children().count(), before);
  EXPECT_FALSE(IsWindow(button)) << "a button left behind would click into a deleted choicer";
}

TEST(HRadioChoiceType, MakesAChoicerOverItsOwnCopies) {
  RecordingFrame frame;
  // A writable buffer, so that changing it later shows whether the type kept its own copy.
  std::vector<char> text = {'o', 'n', 'e', 0};
  HPtrArray<char> texts;
  texts.add(text.data());
  texts.add(const_cast<char*>("two"));
  HRadioChoiceType type(texts);
  text[0] = 'X';
  EXPECT_STREQ(type.texts().at(0), "one");
  EXPECT_EQ(type.columns(), -1);
  EXPECT_EQ(type.rows(), -1);
  std::int32_t a = 1;
  std::int32_t b = 0;
  EXPECT_GT(type.compareValues(&a, &b), 0);
  type.copyValue(&b, &a);
  EXPECT_EQ(b, 1);
  HValueHolderBase* editor = type.createEditorDefault(&frame);
  ASSERT_NE(editor, nullptr);
  // Deletes the editor's window at the end of the test, while the frame still exists.
  std::unique_ptr<HWindow> owner(editor->owner());
  editor->setValue(&a);
  void* copy = editor->getValueCopy();
  EXPECT_EQ(*static_cast<std::int32_t*>(copy), 1);
  // The copy goes back to the holder that made it, after its last use.
  editor->freeValueCopy(copy);
  auto* choicer = static_cast<HRadioChoicer*>(owner.get());
  EXPECT_EQ(windowText(choicer->buttons().at(0)->hwnd()), "one");
}

namespace {
// A hosted window's field holds no value of its own here.
class WindowField : public HSizedField {
 public:
  using HSizedField::HSizedField;
  void setValue(const void*) override {}
  void* getValueCopy() override { return nullptr; }
  void freeValueCopy(void*) override {}
};
}  // namespace

TEST(HSizedField, TransfersTheSizeBothWays) {
  RecordingFrame frame;
  HChildWindow window(&frame, 0, 0, 70, 50, 0);
  HSize stored(0, 120);
  WindowField field(&window, &stored);
  // 1 carries the stored size to the window, 0 carries the window's size back.
  field.transfer(1);
  EXPECT_EQ(window.width(), 70) << "a stored width of 0 keeps the window's";
  EXPECT_EQ(window.height(), 120);
  window.move(0, 0, 90, 40);
  field.transfer(0);
  EXPECT_EQ(stored.cx, 90);
  EXPECT_EQ(stored.cy, 40);
  // Without a stored size both directions do nothing, so the width stays 90.
  WindowField none(&window, nullptr);
  none.transfer(1);
  none.transfer(0);
  EXPECT_EQ(window.width(), 90);
  EXPECT_EQ(none.owner(), &window);
}

namespace {
class RecordingPainter : public HPainter {
 public:
  // The counter lives in the test, because it is read after the painter has been deleted.
  explicit RecordingPainter(int* deletions) : deletions_(deletions) {}
  ~RecordingPainter() override { ++*deletions_; }
  void paint(HCanvas&, const HRect& client) override {
    ++paints;
    width = client.cx;
  }
  int paints = 0;
  int width = 0;

 private:
  int* deletions_;
};
}  // namespace

TEST(HPaintedView, ThePainterDrawsAndIsReplaced) {
  RecordingFrame frame;
  int deletions = 0;
  {
    HPaintedView view(&frame, 0, 0, 80, 30, 0);
    auto* first = new RecordingPainter(&deletions);
    view.setPainter(first);
    EXPECT_TRUE(first->background.equals(view.background()));
    // Makes Windows deliver the pending paint at once instead of waiting for a message loop.
    UpdateWindow(view.hwnd());
    // At least one, since the system may ask for more paints.
    EXPECT_GE(first->paints, 1);
    EXPECT_EQ(first->width, view.client().cx);
    // The view owns its painter and deletes the old one here, so first must not be used from now
    // on.
    view.setPainter(new RecordingPainter(&deletions));
    EXPECT_EQ(deletions, 1);
    // Null removes the painter without putting another in its place.
    view.setPainter(nullptr);
    EXPECT_EQ(deletions, 2);
    view.setPainter(new RecordingPainter(&deletions));
  }
  // The third painter went with the view at the end of the scope.
  EXPECT_EQ(deletions, 3);
}
