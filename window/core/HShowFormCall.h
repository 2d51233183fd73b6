#pragma once

#include "foundation/notify/HCallback.h"

class HForm;

// A menu command's call that runs a form as a modal page dialog. Its
// clones share the form, which goes with the last of them.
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
