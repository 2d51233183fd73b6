#pragma once

#include <cstdint>

#include "window/controls/HIntegerValue.h"
#include "window/controls/HTextEditor.h"

// A text editor for a whole number in a radix. It takes the digits, the
// minus sign and Backspace; 0 in radix 10 shows as an empty field.
class HIntegerEditor : public HTextEditor {
 public:
  HIntegerEditor(HWindow* parent, std::int32_t value, int x, int y, int width, int height, int radix,
                 std::uint32_t flags);

  bool acceptChar(int character) override;
  // Stores the value and shows it.
  void setInt(std::int32_t value);
  // What the field now holds (0 without digits); also stored.
  std::int32_t getInt();
  int radix() const { return radix_; }

  HIntegerValue* valueHolder() { return &value_; }

 private:
  class Value : public HIntegerValue {
   public:
    explicit Value(HIntegerEditor* editor) : editor_(editor) {}
    std::int32_t getInt() override { return editor_->getInt(); }
    void setInt(std::int32_t value) override { editor_->setInt(value); }
    HWindow* owner() override { return editor_; }

   private:
    HIntegerEditor* editor_;
  };
  Value value_{this};
  std::int32_t number_;
  int radix_;
};
