#pragma once

#include <cstdint>
#include <memory>

#include "foundation/time/HDateTime.h"
#include "window/controls/HBarProgress.h"

class HDialogWindow;
class HLabel;

// A small modeless dialog with a progress bar, the counts, the time elapsed
// and an estimate of the time still to go. It is open from construction to
// destruction.
class HProgressDialog : public HBarProgress {
 public:
  HProgressDialog(const char* title, std::int32_t total, std::int32_t current);
  ~HProgressDialog() override;

  // The bar, the counts and the times; the estimate once there is a count
  // to estimate from.
  void update() override;

  HDialogWindow* dialog() const { return dialog_.get(); }
  HLabel* currentLabel() const { return current_; }
  HLabel* totalLabel() const { return total_; }
  HLabel* elapsedLabel() const { return elapsed_; }
  HLabel* estimatedLabel() const { return estimated_; }

 protected:
  // When the count started; tests move it back to show an estimate.
  HDateTime& startTime() { return start_; }
  // The time now; tests fix it.
  virtual HDateTime now() const { return HDateTime(); }

 private:
  HDateTime start_;
  std::unique_ptr<HDialogWindow> dialog_;
  HLabel* current_ = nullptr;
  HLabel* total_ = nullptr;
  HLabel* elapsed_ = nullptr;
  HLabel* estimated_ = nullptr;
};
