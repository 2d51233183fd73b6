#pragma once

#include "window/forms/HCharSizedCell.h"

struct HFormField;

// The cell of a field's editor control, sized in the characters and lines
// its data type asks for and stretched when the type wants the room.
class HFormControlCell : public HCharSizedCell {
 public:
  explicit HFormControlCell(HFormField* field);

 protected:
  HValueHolderBase* source() const override;

 private:
  HFormField* field_;
};
