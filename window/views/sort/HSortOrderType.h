#pragma once

#include "foundation/datamodel/HControlOnlyType.h"

// The type of the sort-order dialog's one field: its value is the grid
// settings' item array, which its editor edits in place.
class HSortOrderType : public HControlOnlyType {
 public:
  HValueHolderBase* createEditorDefault(HWindow* parent) const override;
};
