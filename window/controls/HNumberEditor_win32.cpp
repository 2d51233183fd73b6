/*
 * Keeps the text it last wrote in shown_ and compares the field with it on reading, so only a
 * differing field is parsed.
 */
#include "window/controls/HNumberEditor.h"

#include <cstring>

#include "foundation/math/numbers.h"
#include "window/controls/editorText.h"

HNumberEditor::HNumberEditor(HWindow* parent, double value, int x, int y, int width, int height, std::uint32_t flags)
    : HTextEditor(parent, flags, nullptr, x, y, width, height), value_(value) {}

void HNumberEditor::setNumber(double value, int decimals) {
  value_ = value;
  decimals_ = decimals;
  char* text = numberFieldText(value, decimals);
  setText(text);
  // With a window, shown_ takes over the text; without one nothing is kept and the next line frees
  // it.
  shown_.reset(hwnd() ? text : nullptr);
  if (!shown_) delete[] text;
}

double HNumberEditor::number() {
  char* text = getText();
  if (!shown_ || std::strcmp(text, shown_.get()) != 0) {
    value_ = strToReal(text);
    // Dropping shown_ makes later reads parse the field too, until setNumber runs again.
    shown_.reset();
  }
  delete[] text;
  return value_;
}
