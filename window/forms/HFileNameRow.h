#pragma once

#include <vector>

#include "window/forms/HForm.h"

class HValueArray;

// A form of one file-name field with a "Browse" button beside it that
// chooses the file in the open dialog. The field is bound to the caller's
// heap string variable, which keeps owning its text.
class HFileNameRow : public HForm {
 public:
  // codes: the document types the open dialog offers (copied).
  HFileNameRow(const char* label, char** fileName, const HValueArray& codes, const char* helpTopic);

  // The label above the field, the button to its right.
  void buildLayout() override;
  // The button's action. A cancelled chooser keeps the name the field had.
  void browse();

 private:
  char** fileName_;
  std::vector<int> codes_;
};
