#pragma once

#include "foundation/containers/HPtrArray.h"
#include "window/views/lists/HBoundedDropDown.h"

class HPopupList;
class HTextControl;

// A drop-down whose popup lists texts; accepting one shows it in the shown
// control.
class HItemDropDown : public HBoundedDropDown {
 public:
  // The items are not owned and must outlive the drop-down.
  HItemDropDown(HWindow* parent, const HPtrArray<char>* items, std::uint32_t flags, const HDropBounds* bounds);

  // The shown control's text becomes the text (none for null); with a
  // shown-width minimum of 0 or more the control is resized to its shown
  // size, the width clamped into the bounds.
  void showItem(const char* text);
  // The shown control's own size, which showItem starts from.
  virtual void shownSize(HSize& size) const = 0;

  const HPtrArray<char>* items() const { return items_; }
  // While the popup is open, else null.
  HPopupList* popupList() const { return popupList_; }
  HTextControl* shownControl() const { return shown_; }

 protected:
  void accept() override;
  // A borderless list of the items whose column fits the widest text,
  // at least the field's width and at most the popup's maximum.
  HWindow* makeContent() override;
  void popupClosed() override { popupList_ = nullptr; }
  // Made by the subclass, which puts it into the row with setControl.
  void setShownControl(HTextControl* control);

 private:
  HTextControl* shown_ = nullptr;
  const HPtrArray<char>* items_;
  HPopupList* popupList_ = nullptr;
};
