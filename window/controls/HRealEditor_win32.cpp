/*
 * Builds the number editor, then shows its value without decimals.
 */
#include "window/controls/HRealEditor.h"

HRealEditor::HRealEditor(HWindow* parent, double value, int x, int y, int width, int height, std::uint32_t flags)
    : HNumberEditor(parent, value, x, y, width, height, flags) {
  setNumber(value, 0);
}
