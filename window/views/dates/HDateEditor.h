#pragma once

#include "foundation/time/HDate.h"
#include "window/views/panels/HRowPanel.h"

class HIntegerEditor;

// A date in three small fields, day / month / year, in a row panel. Enter
// in a field is an accept key from the editor; '/' moves on to the next
// field; every key typed in the fields tells the editor's listeners of a
// change.
class HDateEditor : public HRowPanel {
 public:
  explicit HDateEditor(HWindow* parent);

  void set(const HDate& date);
  // What the fields show; when they make no date, 1 January 1900.
  HDate get();
  // 1 and the date when the fields make one; 0, leaving out alone, when
  // they do not.
  int getValid(HDate& out);

  int handleMessage(HMessage* message) override;

  HIntegerEditor* dayField() const { return day_; }
  HIntegerEditor* monthField() const { return month_; }
  HIntegerEditor* yearField() const { return year_; }

 protected:
  // A field as the editors make them: empty, radix 10, right-aligned.
  HIntegerEditor* newField();
  // Adds a field or label of so many characters at the end of the row.
  void addToRow(HValueHolderBase* control, int columns);
  void addSeparator(const char* text, int columns);

 private:
  // The next field gets the focus with all its text selected.
  static void moveTo(HIntegerEditor* field);

  HIntegerEditor* day_;
  HIntegerEditor* month_;
  HIntegerEditor* year_;
};
