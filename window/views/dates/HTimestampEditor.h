#pragma once

#include "foundation/time/HDateTime.h"
#include "foundation/time/HTime.h"
#include "window/controls/HDateEditorValue.h"
#include "window/views/dates/HDateEditor.h"

// A date and a time of day: the date editor's fields, then hour, minute,
// second and milliseconds. The value block is an HDateTime.
class HTimestampEditor : public HDateEditor {
 public:
  explicit HTimestampEditor(HWindow* parent);

  void setTime(const HTime& time);
  // Built from the four fields as they are shown.
  HTime getTime();

  // The date fields' date (the date rule's fallback when they make none)
  // and the time.
  HDateTime getDateTime();
  void setDateTime(const HDateTime& value);

  HValueHolderBase* valueHolder() { return &value_; }

 private:
  using Value =
      HDateEditorValue<HTimestampEditor, HDateTime, &HTimestampEditor::getDateTime, &HTimestampEditor::setDateTime>;
  Value value_{this};
  HIntegerEditor* hour_;
  HIntegerEditor* minute_;
  HIntegerEditor* second_;
  HIntegerEditor* fraction_;
};
