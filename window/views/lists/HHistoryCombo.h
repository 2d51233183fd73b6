#pragma once

#include "window/controls/HStringValue.h"
#include "window/views/lists/HComboEditor.h"

class HHistoryList;

// A combo over a history list: reading its text records the text as the
// newest entry.
class HHistoryCombo : public HComboEditor {
 public:
  // The history is not owned and must outlive the combo.
  HHistoryCombo(HWindow* parent, HHistoryList* history);

  char* currentText() override;
  HStringValue* valueHolder() { return &value_; }
  HHistoryList* history() const { return history_; }

 private:
  class Value : public HStringValue {
   public:
    explicit Value(HHistoryCombo* combo) : combo_(combo) {}
    char* getString() override { return combo_->currentText(); }
    void setString(const char* text) override { combo_->showItem(text); }
    HWindow* owner() override { return combo_; }

   private:
    HHistoryCombo* combo_;
  };

  Value value_{this};
  HHistoryList* history_;
};
