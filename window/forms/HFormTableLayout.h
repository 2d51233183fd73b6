#pragma once

#include "foundation/containers/HPtrArray.h"
#include "window/forms/HSpacedTableLayout.h"

struct HFormField;

// A form's fields as rows: the label left, the control right; the control
// column takes the room left when a field's type asks for it.
class HFormTableLayout : public HSpacedTableLayout {
 public:
  void addField(HFormField* field);

 private:
  HPtrArray<HFormField> fields_{0, 10, 10};
};
