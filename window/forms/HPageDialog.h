#pragma once

#include "window/core/HDialogWindow.h"

class HButtonBar;
class HDataType;
class HForm;
class HMemberLocator;
class HVerticalLayout;
struct HFormField;

// The dialog of a form: the form's fields above a button bar, sized to its
// content. OK moves the values into their variables and ends the dialog
// only when the form validates; Cancel and the close box move nothing.
class HPageDialog : public HDialogWindow {
 public:
  // Without a form the dialog makes and owns an empty one.
  HPageDialog(HWindow* parent, HForm* form, int x, int y);
  ~HPageDialog() override;

  void onInit() override;
  void accept() override;
  void beforeClose() override;
  // The form's verdict, non-zero meaning valid.
  virtual int validate();
  int handleMessage(HMessage* message) override;

  // A bar put here before the run replaces the standard one; the dialog
  // owns it.
  void setButtonBar(HButtonBar* bar);
  HButtonBar* buttonBar() const { return buttonBar_; }
  HForm* form() const { return form_; }

  HFormField* addField(const char* name, HMemberLocator* locator, HDataType* type);
  HFormField* addFieldAt(const char* name, void* address, HDataType* type);

 private:
  void fitToLayout();

  HForm* form_;
  HButtonBar* buttonBar_ = nullptr;
  HVerticalLayout* layout_;
  int ownsForm_ = 0;
};
