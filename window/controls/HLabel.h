#pragma once

#include <cstdint>

#include "window/controls/HStringValue.h"
#include "window/controls/HTextControl.h"

// A native STATIC control. Style flags (controlStyles.h): alignment, a
// fixed size, a border. A double click reaches its container's onCommand
// as a message of type 1.
class HLabel : public HTextControl {
 public:
  HLabel(HWindow* parent, std::uint32_t flags, const char* text, int x, int y, int width, int height);

  // Fixed size: the current size; otherwise the text's measured size, one
  // line per line feed, plus 4 pixels of height; (0, 0) without a window.
  void getSize(HSize& size) const override;
  // The measured size of the text, also for a fixed-size label.
  void textSize(HSize& size) const;

  HStringValue* valueHolder() { return &value_; }

 private:
  class Value : public HStringValue {
   public:
    explicit Value(HLabel* label) : label_(label) {}
    char* getString() override { return label_->getText(); }
    void setString(const char* text) override { label_->setText(text); }
    HWindow* owner() override { return label_; }

   private:
    HLabel* label_;
  };
  Value value_{this};
  std::uint32_t flags_;
};
