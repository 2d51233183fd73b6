#pragma once

#include "window/views/lists/HDropBounds.h"
#include "window/views/lists/HDropDownBase.h"

// A drop-down that hosts one control (what the user sees while it is
// closed) and sizes its popup to the content within its bounds.
class HBoundedDropDown : public HDropDownBase {
 public:
  // The bounds are copied, or all unset without them, and completed.
  HBoundedDropDown(HWindow* parent, std::uint32_t flags, const HDropBounds* bounds);

  // Sized to 10 dialog characters by one line, put into the row and
  // listened to.
  void setControl(HWindow* control);
  HWindow* control() const { return control_; }
  const HDropBounds& bounds() const { return bounds_; }

 protected:
  // Sizes the popup window to the content: its width at least the row's
  // client width and at most the popup maximum, its height at least one
  // cell and at most the popup maximum; the window gets width - 2 by
  // height + 2.
  HWindow* createPopup() override;
  // The content of the popup, made in popupWindow(); the bounded base
  // sizes the popup to it.
  virtual HWindow* makeContent() = 0;
  HWindow* shownWindow() const override { return control_; }
  bool stretchesShownWindow() const override { return true; }

  HDropBounds bounds_;

 private:
  HWindow* control_ = nullptr;
};
