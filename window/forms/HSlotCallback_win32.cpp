/*
 * A null dialog or operation makes the call do nothing; clone() returns null when memory runs out.
 */
#include "window/forms/HSlotCallback.h"

#include <new>

#include "window/core/HDialogWindow.h"

int HSlotCallback::invoke() {
  if (dialog_ && operation_) (dialog_->*operation_)();
  return 0;
}

HCallback* HSlotCallback::clone() const { return new (std::nothrow) HSlotCallback(dialog_, operation_); }
