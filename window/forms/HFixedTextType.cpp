/*
 * Shows constant text through the ordinary string editor: the constructor fixes the type's width
 * from the text, and createEditor fills each new control with it.
 */
#include "window/forms/HFixedTextType.h"

#include "foundation/datamodel/HValueHolder.h"

namespace {
// A single-line text field the user cannot change.
constexpr std::int32_t kReadOnlyText = 4;
constexpr std::int32_t kMargin = 2;

// "About" has 5 characters, so its field is 5 + 2 = 7 wide.
std::int32_t widthFor(const HString& text) { return text.length() + kMargin; }
}  // namespace

HFixedTextType::HFixedTextType(const char* text)
    : HStringType(kReadOnlyText, widthFor(HString(text)), 1), text_(text) {}

HValueHolderBase* HFixedTextType::createEditor(HWindow* parent, int x, int y, int width, int height) const {
  HValueHolderBase* editor = HStringType::createEditor(parent, x, y, width, height);
  if (editor) {
    char* shown = const_cast<char*>(text_.text() ? text_.text() : "");
    // The editor is given the address of the character pointer, not the characters themselves.
    editor->setValue(&shown);
  }
  return editor;
}
