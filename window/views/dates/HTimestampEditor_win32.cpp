/*
 * Extends the date editor's row with four time fields and joins both halves into one timestamp.
 * Date and time are written and read separately, and keys in the time fields are not covered by
 * the base class's key handling.
 */
#include "window/views/dates/HTimestampEditor.h"

#include "foundation/text/langText.h"
#include "window/controls/HIntegerEditor.h"

HTimestampEditor::HTimestampEditor(HWindow* parent) : HDateEditor(parent) {
  // The date fields are already in the row when this body runs, so the time is appended after
  // them.
  addSeparator(langText(" at ", " в "), 2);
  hour_ = newField();
  addToRow(hour_->valueHolder(), 2);
  addSeparator(":", 1);
  minute_ = newField();
  addToRow(minute_->valueHolder(), 2);
  addSeparator(":", 1);
  second_ = newField();
  addToRow(second_->valueHolder(), 2);
  addSeparator(".", 1);
  fraction_ = newField();
  addToRow(fraction_->valueHolder(), 3);
}

void HTimestampEditor::setTime(const HTime& time) {
  hour_->setInt(time.hour());
  minute_->setInt(time.minute());
  second_->setInt(time.second());
  fraction_->setInt(time.millisecond());
}

HTime HTimestampEditor::getTime() {
  // The last field counts whole milliseconds and is no decimal fraction: 5 means 5 milliseconds,
  // not 500.
  return HTime(hour_->getInt(), minute_->getInt(), second_->getInt(), fraction_->getInt());
}

HDateTime HTimestampEditor::getDateTime() { return HDateTime(get(), getTime()); }

void HTimestampEditor::setDateTime(const HDateTime& value) {
  set(value.date());
  setTime(value.time());
}
