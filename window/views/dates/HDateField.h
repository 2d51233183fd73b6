/*
 * Gives the date editor a date value interface, so that code knowing only that interface can read,
 * write and check the fields. The nested object stores no date and passes its calls on to the
 * editor.
 */
#pragma once

#include "window/controls/HDateValue.h"
#include "window/views/dates/HDateEditor.h"

// The date type's editor: a date editor with the date value interface.
class HDateField : public HDateEditor {
 public:
  explicit HDateField(HWindow* parent) : HDateEditor(parent) {}

  HDateValue* valueHolder() { return &value_; }

 private:
  class Value : public HDateValue {
   public:
    explicit Value(HDateField* field) : field_(field) {}
    HDate getDate() override { return field_->get(); }
    void setDate(const HDate& date) override { field_->set(date); }
    HWindow* owner() override { return field_; }
    // The date is read only to learn whether the fields make one, and is then dropped.
    int holdsValidValue() override {
      HDate date;
      return field_->getValid(date);
    }

   private:
    HDateField* field_;
  };
  // Part of the field, so a pointer from valueHolder is valid only as long as the field exists.
  Value value_{this};
};
