#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/time/HPartialDate.h"
#include "window/controls/HDateEditorValue.h"
#include "window/views/dates/HDateEditor.h"

class HPrecisionChoice;

// A date of known precision: a choice of "Exact" to "Unknown" before the
// day, month and year fields. The value block is an HPartialDate.
class HPrecisionDateEditor : public HDateEditor {
 public:
  explicit HPrecisionDateEditor(HWindow* parent);

  // The fields' date (the date rule's fallback when they make none) with
  // the chosen precision.
  HPartialDate getPartialDate();
  // Only the low four bits of the precision count.
  void setPartialDate(const HPartialDate& value);

  // A change of precision is a change of the editor.
  int handleMessage(HMessage* message) override;

  HValueHolderBase* valueHolder() { return &value_; }
  HPrecisionChoice* precisionChoice() const { return choice_; }

 private:
  using Value = HDateEditorValue<HPrecisionDateEditor, HPartialDate, &HPrecisionDateEditor::getPartialDate,
                                 &HPrecisionDateEditor::setPartialDate>;
  Value value_{this};
  // The seven precision names, English in every language; not owned.
  HPtrArray<char> names_{0, HPartialDate::kPrecisionCount, HPartialDate::kPrecisionCount};
  HPrecisionChoice* choice_;
};
