/*
 * Runs a form as a dialog on invoke(), giving 0 without one. Copies share the form and a counter
 * that starts at 1; the last one destroyed deletes both.
 */
#include "window/core/HShowFormCall.h"

#include "window/forms/HForm.h"

namespace {
constexpr int kDialogX = 10;
constexpr int kDialogY = 10;
}  // namespace

HShowFormCall::HShowFormCall(HForm* form) : form_(form), holders_(new int(1)) {}

HShowFormCall::HShowFormCall(const HShowFormCall& other)
    : HCallback(other), form_(other.form_), holders_(other.holders_) {
  ++*holders_;
}

HShowFormCall::~HShowFormCall() {
  if (--*holders_ > 0) return;
  delete holders_;
  delete form_;
}

int HShowFormCall::invoke() { return form_ ? form_->runDialog(nullptr, kDialogX, kDialogY) : 0; }

HCallback* HShowFormCall::clone() const { return new HShowFormCall(*this); }
