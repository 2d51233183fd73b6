#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/time/HPartialDate.h"
#include "window/controls/HDateEditor.h"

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
  class Value : public HValueHolderBase {
   public:
    explicit Value(HPrecisionDateEditor* editor) : editor_(editor) {}
    // A null block is ignored.
    void setValue(const void* block) override;
    // A new HPartialDate; null while the fields make no date.
    void* getValueCopy() override;
    void freeValueCopy(void* block) override;
    HWindow* owner() override { return editor_; }
    int holdsValidValue() override;

   private:
    HPrecisionDateEditor* editor_;
  };

  Value value_{this};
  // The seven precision names, English in every language; not owned.
  HPtrArray<char> names_{0, HPartialDate::kPrecisionCount, HPartialDate::kPrecisionCount};
  HPrecisionChoice* choice_;
};
