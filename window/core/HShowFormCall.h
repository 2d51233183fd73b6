#pragma once

#include "foundation/notify/HCallback.h"

class HForm;

// A menu command's call that runs a form as a modal page dialog. Its
// clones share the form, which goes with the last of them. The
// application's menu makes it in the core; the body, which runs the form,
// lives in window/forms/HShowFormCall_win32.cpp.
class HShowFormCall : public HCallback {
 public:
  // Takes over the form.
  explicit HShowFormCall(HForm* form);
  ~HShowFormCall() override;
  HShowFormCall& operator=(const HShowFormCall&) = delete;

  int invoke() override;
  HCallback* clone() const override;

  HForm* form() const { return form_; }

 private:
  HShowFormCall(const HShowFormCall& other);

  HForm* form_;
  int* holders_;
};
