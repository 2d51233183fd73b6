#pragma once

#include "foundation/containers/HPtrArray.h"
#include "window/core/HDialogWindow.h"
#include "window/forms/HFormField.h"

class HGridLayout;
class HPushButton;

// A dialog of form fields above OK and Cancel, without validation: a grid
// of labels and editors above a grid of the two buttons. It owns its
// fields and empties the list when it closes: it is filled anew for every
// run. A field whose data type makes its control only as a default editor
// (a flag, a button, a progress bar) shows its label alone.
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
  HGridLayout* layout_ = nullptr;
  HPushButton* okButton_ = nullptr;
  HPushButton* cancelButton_ = nullptr;
};
