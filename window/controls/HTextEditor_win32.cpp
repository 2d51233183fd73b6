/*
 * Makes an EDIT control from the style flags and keeps the flags to answer later questions about
 * keys and lines. Pasted text is filtered through the same virtual acceptChar that judges typed
 * characters.
 */
#include "window/controls/HTextEditor.h"

#include "foundation/io/systemFunctions.h"
#include "window/controls/controlStyles.h"
#include "window/controls/editorText.h"
#include "window/controls/nativeControls.h"

HTextEditor::HTextEditor(HWindow* parent, std::uint32_t flags, const char* text, int x, int y, int width, int height)
    : HTextControl(parent, x, y, height), flags_(flags) {
  setKindName(kTextEditorKind);
  std::uint32_t extended = 0;
  std::uint32_t style = textEditorStyle(flags, extended);
  char* converted = convertLineEnds(text, false);
  createControlWindow(this, parent, width, {extended, "EDIT", converted, style, true, true});
  // The control has its own copy of the text once the window is made.
  delete[] converted;
}

int HTextEditor::wantsAllKeys() { return (flags_ & kEditorWantsAllKeys) ? 1 : 0; }

void HTextEditor::setText(const char* text) {
  HTextControl::setText(text);
  select(0, 0);
}

bool HTextEditor::acceptChar(int) { return true; }

// By the rules of EM_SETSEL, 0 and -1 select the whole text, and a start of -1 removes the
// selection.
void HTextEditor::select(int start, int end) {
  if (HWND window = hwnd()) SendMessageA(window, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

bool HTextEditor::isMultiLine() const { return (flags_ & kEditorMultiLine) != 0; }

char* HTextEditor::filterPaste(const char* text) {
  // The call is virtual, so a derived editor's rule applies to pastes without overriding this
  // method.
  return filterPastedText(text, [this](int c) { return acceptChar(c); });
}
