/*
 * Joins a text editor to the string value interface: the nested Value forwards each call to the
 * editor that contains it, and keeps no text itself.
 */
#pragma once

#include "window/controls/HStringValue.h"
#include "window/controls/HTextEditor.h"

// A text editor that forms fill and read as a string.
class HStringEditor : public HTextEditor {
 public:
  HStringEditor(HWindow* parent, std::uint32_t flags, const char* text, int x, int y, int width, int height);

  HStringValue* valueHolder() { return &value_; }

 private:
  class Value : public HStringValue {
   public:
    explicit Value(HStringEditor* editor) : editor_(editor) {}
    // The heap text from the editor is handed on as it is, so the caller must free it.
    char* getString() override { return editor_->getText(); }
    void setString(const char* text) override { editor_->setText(text); }
    HWindow* owner() override { return editor_; }

   private:
    HStringEditor* editor_;
  };
  Value value_{this};
};
