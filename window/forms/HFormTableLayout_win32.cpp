/*
 * Turns each field into a table row of label cell and control cell, and keeps the field in a list
 * that does not own it.
 */
#include "window/forms/HFormTableLayout.h"

#include "foundation/datamodel/HDataType.h"
#include "foundation/datamodel/HMemberBinding.h"
#include "window/forms/HFormControlCell.h"
#include "window/forms/HFormField.h"
#include "window/forms/HFormLabelCell.h"
#include "window/forms/layoutAlignment.h"

void HFormTableLayout::addField(HFormField* field) {
  // Read once, before any cell is added, so that both cells get the same row.
  int row = rowCount();
  setCell(row, 0, new HFormLabelCell(field, kAlignMiddle));
  setCell(row, 1, new HFormControlCell(field));
  fields_.add(field);
  if (field->binding->dataType()->optionFlag()) setStretchColumn(1);
}
