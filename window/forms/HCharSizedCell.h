#pragma once

#include "window/forms/HWindowCell.h"

class HValueHolderBase;

// A cell whose control is sized in characters and lines of the dialog base
// units before it is measured; 0 or -1 keeps the size the control gave
// itself in that direction. The window is the value interface's owner.
class HCharSizedCell : public HWindowCell {
 public:
  HCharSizedCell(HValueHolderBase* source, int columns, int rows);

  void preferredSize(HSize& size) override;
  HWindow* window() const override;

 protected:
  virtual HValueHolderBase* source() const { return source_; }

  HValueHolderBase* source_;
  int columns_;
  int rows_;
};
