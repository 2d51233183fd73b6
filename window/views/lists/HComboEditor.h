#pragma once

#include "window/views/lists/HItemDropDown.h"

class HStringEditor;

// A text editor with suggestions: the popup offers the items, and an
// accepted one is typed into the editor. Enter in the editor tells the
// combo's listeners it changed.
class HComboEditor : public HItemDropDown {
 public:
  HComboEditor(HWindow* parent, const char* text, const HPtrArray<char>* items, std::uint32_t flags,
               const HDropBounds* bounds);

  void activated() override;
  void shownSize(HSize& size) const override;
  int handleMessage(HMessage* message) override;
  // A new heap copy of the editor's text (delete[]).
  virtual char* currentText();

  HStringEditor* editor() const { return editor_; }

 private:
  HStringEditor* editor_;
};
