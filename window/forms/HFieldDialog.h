#pragma once

#include "foundation/containers/HPtrArray.h"
#include "window/core/HDialogWindow.h"
#include "window/forms/HFormField.h"

class HFormLayoutItem;
class HPushButton;

// A dialog of form fields above OK and Cancel, without validation. It owns
// its fields and empties the list when it closes: it is filled anew for
// every run.
class HFieldDialog : public HDialogWindow {
 public:
  HFieldDialog(HWindow* parent, const char* title, int x, int y);
  ~HFieldDialog() override;

  // Takes over the field (and not its binding, which stays its mapping's).
  void addField(HFormField* field);

  void onInit() override;
  void accept() override;
  void beforeClose() override;
  virtual void createControls();
  virtual void buildLayout();

  int fieldCount() const { return fields_.count(); }

 private:
  void transfer(int direction);

  HPtrArray<HFormField> fields_{HPtrArrayBase::kOwning, 10, 10};
  HFormLayoutItem* layout_ = nullptr;
  HPushButton* okButton_ = nullptr;
  HPushButton* cancelButton_ = nullptr;
};
