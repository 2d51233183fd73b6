#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "window/controls/HIntegerValue.h"
#include "window/controls/HRadioButton.h"
#include "window/core/HChildWindow.h"

// A framed group of radio buttons that edits an index into a list of texts:
// one button per text, one below the other, exactly one checked.
class HRadioChoicer : public HChildWindow {
 public:
  // The texts are copied into the buttons; the first one starts checked.
  HRadioChoicer(HWindow* parent, const HPtrArray<char>& texts, int x, int y, int width, int height);
  // Deletes its buttons too: they are the parent's children, and a button
  // left behind would still reach for this choicer when clicked.
  ~HRadioChoicer() override;

  void notifySized() override;
  void notifyMoved() override;
  // Resizes every button to its own size first: the widest plus 4 by the
  // sum of their heights plus 4.
  void getSize(HSize& size) const override;

  std::int32_t selected() const { return selected_; }
  // Nothing for the current index or one out of range.
  void select(std::int32_t index);
  const HPtrArray<HRadioButton>& buttons() const { return buttons_; }
  HIntegerValue* valueHolder() { return &value_; }

 private:
  friend class HRadioButton;
  void placeButtons();

  class Value : public HIntegerValue {
   public:
    explicit Value(HRadioChoicer* choicer) : choicer_(choicer) {}
    std::int32_t getInt() override { return choicer_->selected(); }
    void setInt(std::int32_t value) override { choicer_->select(value); }
    HWindow* owner() override { return choicer_; }

   private:
    HRadioChoicer* choicer_;
  };

  Value value_{this};
  HPtrArray<HRadioButton> buttons_{0, 10, 10};
  std::int32_t selected_ = 0;
};
