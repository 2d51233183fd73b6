#pragma once

#include <cstdint>

#include "foundation/io/HProgress.h"

class HProgressBar;

// A progress counter shown on a progress bar. When the whole percentage
// changes it updates the bar and lets paint and private messages through,
// while the worker keeps the user-interface thread.
class HBarProgress : public HProgress {
 public:
  // The bar is not owned and may be null.
  HBarProgress(HProgressBar* bar, std::int32_t total, std::int32_t current);

  void setTotal(std::int32_t total) override;
  void setCurrent(std::int32_t current) override;
  // Shows the current percentage: the bar's fraction is current / total.
  virtual void update();

  HProgressBar* bar() const { return bar_; }

 protected:
  void setBar(HProgressBar* bar) { bar_ = bar; }

 private:
  HProgressBar* bar_;
};
