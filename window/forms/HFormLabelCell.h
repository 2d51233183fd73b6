#pragma once

#include "window/forms/HWindowCell.h"

struct HFormField;

// The cell of a field's label, looked up whenever it is measured or placed.
class HFormLabelCell : public HWindowCell {
 public:
  HFormLabelCell(HFormField* field, std::uint32_t alignment) : HWindowCell(nullptr, alignment), field_(field) {}
  HWindow* window() const override;

 private:
  HFormField* field_;
};
