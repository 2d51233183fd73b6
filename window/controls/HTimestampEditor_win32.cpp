/*
 * Extends the date editor's row with four time fields and moves date and time together as one
 * HDateTime. The constructor adds separators and fields in reading order. A form's value comes in
 * through Value::setValue, which splits it over the fields by way of setDateTime, and goes out
 * through getValueCopy, which first asks whether the date fields make a date.
 */
#include "window/controls/HTimestampEditor.h"

#include "foundation/text/langText.h"
#include "window/controls/HIntegerEditor.h"

HTimestampEditor::HTimestampEditor(HWindow* parent) : HDateEditor(parent) {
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
  return HTime(hour_->getInt(), minute_->getInt(), second_->getInt(), fraction_->getInt());
}

HDateTime HTimestampEditor::getDateTime() { return HDateTime(get(), getTime()); }

void HTimestampEditor::setDateTime(const HDateTime& value) {
  set(value.date());
  setTime(value.time());
}

void HTimestampEditor::Value::setValue(const void* block) {
  if (!block) return;
  HDateTime copy(*static_cast<const HDateTime*>(block));
  editor_->setDateTime(copy);
}

void* HTimestampEditor::Value::getValueCopy() {
  // Asked first because getDateTime would put a fallback date in place of fields that make none,
  // and the caller could not tell.
  if (!holdsValidValue()) return nullptr;
  HDateTime* value = new HDateTime;
  value->assign(editor_->getDateTime());
  return value;
}

void HTimestampEditor::Value::freeValueCopy(void* block) { delete static_cast<HDateTime*>(block); }

int HTimestampEditor::Value::holdsValidValue() {
  HDate date;
  // Validity rests on the date fields alone; the date they make is not kept.
  return editor_->getValid(date);
}
