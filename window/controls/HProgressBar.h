#pragma once

#include "window/controls/HRealValue.h"
#include "window/core/HChildWindow.h"

// A child window that fills the fraction of its width in the highlight
// colour, the rest in the window colour. It is also the editor control of
// the progress data type: forms set and read the fraction as a double.
class HProgressBar : public HChildWindow {
 public:
  // At (20, 70), 340 x 30, with the border style.
  HProgressBar(HWindow* parent, int border);

  // Repaints only when the filled width changes.
  void setFraction(double fraction);
  double fraction() const { return fraction_; }
  // The filled width for a client width: truncated, at most the width.
  static int filledWidth(int clientWidth, double fraction);
  void paint(HCanvas& canvas) override;

  HRealValue* valueHolder() { return &value_; }

 private:
  class Value : public HRealValue {
   public:
    explicit Value(HProgressBar* bar) : bar_(bar) {}
    double getReal() override { return bar_->fraction(); }
    void setReal(double value) override { bar_->setFraction(value); }
    HWindow* owner() override { return bar_; }

   private:
    HProgressBar* bar_;
  };
  Value value_{this};
  double fraction_ = 0.0;
};
