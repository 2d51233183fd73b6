/*
 * Only passes its arguments to HTextEditor; the string access is in the header.
 */
#include "window/controls/HStringEditor.h"

HStringEditor::HStringEditor(HWindow* parent, std::uint32_t flags, const char* text, int x, int y, int width,
                             int height)
    : HTextEditor(parent, flags, text, x, y, width, height) {}
