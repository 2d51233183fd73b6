#pragma once

#include <cstdint>

#include "window/controls/HTextControl.h"

// A native EDIT control. Its style flags (controlStyles.h) are fixed at
// construction. Typed and pasted characters pass acceptChar before the
// control sees them; its container still hears of every typed character.
class HTextEditor : public HTextControl {
 public:
  HTextEditor(HWindow* parent, std::uint32_t flags, const char* text, int x, int y, int width, int height);

  int wantsAllKeys() override;
  // The text, then the caret at the start with nothing selected.
  void setText(const char* text) override;
  // True when the character may reach the edit control.
  virtual bool acceptChar(int character);

  void select(int start, int end);
  bool isMultiLine() const;
  std::uint32_t flags() const { return flags_; }
  // What of a pasted text the editor takes: a new heap text (delete[]).
  char* filterPaste(const char* text);

 private:
  std::uint32_t flags_;
};
