/*
 * Takes its size and stretch from the field's data type at construction but asks the field for the
 * editor on each call, so the cell can be built before the editor exists.
 */
#include "window/forms/HFormControlCell.h"

#include "foundation/datamodel/HDataType.h"
#include "foundation/datamodel/HMemberBinding.h"
#include "window/forms/HFormField.h"

HFormControlCell::HFormControlCell(HFormField* field)
    : HCharSizedCell(nullptr, field->binding->dataType()->columns(), field->binding->dataType()->rows()),
      field_(field) {
  setStretch(field->binding->dataType()->optionFlag());
}

HValueHolderBase* HFormControlCell::source() const { return field_->editor; }
