#pragma once

#include "foundation/process/HKernelObject.h"

// An auto-reset event of the operating system, non-signalled at creation.
// Events of the same name, in this process or another, are the same event.
// A signal wakes one waiter, or stays until the next wait when no one waits.
class HSyncEvent : public HKernelObject {
 public:
  // A null name makes an unnamed event; without a handle, set does nothing
  // and a wait fails.
  explicit HSyncEvent(const char* name);
  ~HSyncEvent() override;
  HSyncEvent(const HSyncEvent&) = delete;
  HSyncEvent& operator=(const HSyncEvent&) = delete;

  void set();
  HKernelHandle handle() const override { return handle_; }

 private:
  HKernelHandle handle_;
};
