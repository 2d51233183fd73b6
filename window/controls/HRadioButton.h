#pragma once

#include "window/core/HChildWindow.h"

class HRadioChoicer;

// One button of a radio choicer. Its window is a child of the choicer's
// parent, lying on the choicer's frame as its sibling. Windows never sets
// the check mark: a click asks the choicer, which checks exactly one.
class HRadioButton : public HChildWindow {
 public:
  // Joins the choicer's buttons. With width kNoWindowWidth no window is made.
  HRadioButton(HRadioChoicer* choicer, const char* text, int checked, int x, int y, int width, int height);
  // Leaves the choicer's buttons.
  ~HRadioButton() override;

  void setChecked(int checked);
  // 3 standard cells plus the text, at least a cell high.
  void getSize(HSize& size) const override;

  HRadioChoicer* choicer() const { return choicer_; }
  // The choicer is going and forgets its buttons.
  void forgetChoicer() { choicer_ = nullptr; }

 protected:
  void clicked() override;

 private:
  HRadioChoicer* choicer_;
};
