/*
 * Puts a choice of precision before the date fields and joins the two into a partial date. The
 * base class goes on handling the fields, while a change in the choice is announced as a change of
 * the whole editor.
 */
#include "window/views/dates/HPrecisionDateEditor.h"

#include "foundation/notify/HNotifyMessage.h"
#include "window/views/lists/HDropBounds.h"
#include "window/views/lists/HPrecisionChoice.h"

namespace {
constexpr std::int32_t kPrecisionBits = 0xF;
constexpr std::int32_t kShownWidthLimit = 640;
constexpr int kFirstInRow = 0;
}  // namespace

HPrecisionDateEditor::HPrecisionDateEditor(HWindow* parent) : HDateEditor(parent) {
  for (std::int32_t i = 0; i < HPartialDate::kPrecisionCount; ++i) {
    // The cast only fits the array's element type; the names are not the editor's to change or
    // free.
    names_.add(const_cast<char*>(HPartialDate::precisionName(i)));
  }
  HDropBounds bounds;
  bounds.shownMinimum = 0;
  bounds.shownMaximum = kShownWidthLimit;
  choice_ = new HPrecisionChoice(this, &names_, 0, 0, &bounds);
  // The base constructor has already filled the row, so the choice must be inserted at index 0 to
  // stand before the day.
  addWindow(choice_, kFirstInRow);
}

HPartialDate HPrecisionDateEditor::getPartialDate() {
  HPartialDate value;
  // The qualified call sets the date part alone; the precision follows separately.
  value.HDate::assign(get());
  value.setPrecision(choice_->selected());
  return value;
}

void HPrecisionDateEditor::setPartialDate(const HPartialDate& value) {
  set(value);
  // A precision of 0x12 selects index 2.
  choice_->setIndex(value.precision() & kPrecisionBits);
}

int HPrecisionDateEditor::handleMessage(HMessage* message) {
  int result = HDateEditor::handleMessage(message);
  if (message && message->type == kNotifyMessageType) {
    HNotifyMessage* notice = static_cast<HNotifyMessage*>(message);
    if (notice->code == kNotifyChanged && notice->sender == static_cast<HNotifier*>(choice_)) {
      // Sent again with the editor as sender, because the choice's own notice names only the
      // choice.
      HNotifyMessage changed(kNotifyChanged, this);
      post(&changed);
    }
  }
  return result;
}
