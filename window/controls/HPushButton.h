#pragma once

#include "window/controls/HNullValue.h"
#include "window/core/HChildWindow.h"

class HCallback;

// A native push button. A click runs its action, when it has one, and then
// its container's onCommand hears of it.
class HPushButton : public HChildWindow {
 public:
  // The action is cloned; it may be null.
  HPushButton(HWindow* parent, const char* text, int x, int y, int width, int height, const HCallback* action);
  ~HPushButton() override;

  void setText(const char* text);
  const char* text() const { return text_; }
  // 15 standard cells wide, one and a half cells high.
  void getSize(HSize& size) const override;

  HNullValue* valueHolder() { return &value_; }

 protected:
  void clicked() override;

 private:
  HNullValue value_{this};
  char* text_;
  HCallback* action_;
};
