#pragma once

#include "foundation/datamodel/HValueHolder.h"
#include "foundation/time/HDateTime.h"
#include "foundation/time/HTime.h"
#include "window/controls/HDateEditor.h"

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
  class Value : public HValueHolderBase {
   public:
    explicit Value(HTimestampEditor* editor) : editor_(editor) {}
    // A null block is ignored.
    void setValue(const void* block) override;
    // A new HDateTime; null while the date fields make no date.
    void* getValueCopy() override;
    void freeValueCopy(void* block) override;
    HWindow* owner() override { return editor_; }
    int holdsValidValue() override;

   private:
    HTimestampEditor* editor_;
  };

  Value value_{this};
  HIntegerEditor* hour_;
  HIntegerEditor* minute_;
  HIntegerEditor* second_;
  HIntegerEditor* fraction_;
};
