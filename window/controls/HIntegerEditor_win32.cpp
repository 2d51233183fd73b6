/*
 * Shows an integer as text in a given radix and parses the field again on reading, so an edit by
 * the user replaces the stored number at the next getInt.
 */
#include "window/controls/HIntegerEditor.h"

#include "foundation/math/numbers.h"
#include "window/controls/editorText.h"

HIntegerEditor::HIntegerEditor(HWindow* parent, std::int32_t value, int x, int y, int width, int height, int radix,
                               std::uint32_t flags)
    : HTextEditor(parent, flags, nullptr, x, y, width, height), number_(value), radix_(radix) {
  // The base starts with no text, so the first value is put in the field here.
  setInt(value);
}

bool HIntegerEditor::acceptChar(int character) { return integerEditorAccepts(character); }

void HIntegerEditor::setInt(std::int32_t value) {
  number_ = value;
  char* text = integerFieldText(value, radix_);
  setText(text);
  delete[] text;
}

std::int32_t HIntegerEditor::getInt() {
  char* text = getText();
  number_ = strToInt(text, radix_);
  delete[] text;
  return number_;
}
