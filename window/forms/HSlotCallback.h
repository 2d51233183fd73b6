#pragma once

#include "foundation/notify/HCallback.h"

class HDialogWindow;

// A call of one operation of a dialog (accept, cancel, help): what the
// buttons of a button bar do.
class HSlotCallback : public HCallback {
 public:
  using Operation = void (HDialogWindow::*)();

  HSlotCallback(HDialogWindow* dialog, Operation operation) : dialog_(dialog), operation_(operation) {}
  int invoke() override;
  HCallback* clone() const override;

 private:
  HDialogWindow* dialog_;
  Operation operation_;
};
