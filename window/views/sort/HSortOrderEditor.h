#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/datamodel/HValueHolder.h"
#include "window/core/HChildWindow.h"
#include "window/forms/HTableLayout.h"
#include "window/views/grid/HColumnSetting.h"

class HForm;
class HPrecisionChoice;

// Edits the sort keys of a grid's column settings as rows of a column
// choice and a direction: row i naming a column gives it sort number
// i + 1. There is always an empty row at the end and at least three rows.
// The settings are edited in place and never deleted.
class HSortOrderEditor : public HChildWindow {
 public:
  explicit HSortOrderEditor(HWindow* parent);
  ~HSortOrderEditor() override;

  // The rows again from the items: sorted ones first in sort order.
  void refresh() override;
  int handleMessage(HMessage* message) override;

  // Appends a row choosing the column (0: "No sorting", k + 1: item k).
  void addRow(int choice);
  // The rows into the items' sort numbers and directions.
  void applyRows();

  int rowCount() const { return rows_.count(); }
  HPrecisionChoice* choiceAt(int row) const;
  HForm* directionAt(int row) const;
  const HPtrArray<char>& choiceTexts() const { return choiceTexts_; }
  HValueHolderBase* valueHolder() { return &value_; }

 private:
  struct Row {
    ~Row();
    HPrecisionChoice* choice;
    HForm* direction;
  };

  // The block is the item array itself; reading the value applies the rows
  // and gives no copy.
  class Value : public HValueHolderBase {
   public:
    explicit Value(HSortOrderEditor* editor) : editor_(editor) {}
    void setValue(const void* block) override;
    void* getValueCopy() override;
    void freeValueCopy(void*) override {}
    HWindow* owner() override { return editor_; }

   private:
    HSortOrderEditor* editor_;
  };

  void clearRows();
  void fitToLayout();

  Value value_{this};
  HPtrArray<HColumnSetting>* items_ = nullptr;
  HPtrArray<char> choiceTexts_{HPtrArrayBase::kOwning, 10, 10};
  HPtrArray<Row> rows_{HPtrArrayBase::kOwning, 10, 10};
  HTableLayout layout_;
};
