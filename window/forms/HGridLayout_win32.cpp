/*
 * Wraps windows and field editors in cells and puts them into the grid, which then owns the cells.
 */
#include "foundation/datamodel/HDataType.h"
#include "foundation/datamodel/HMemberBinding.h"
#include "window/controls/HLabel.h"
#include "window/forms/HControlCell.h"
#include "window/forms/HFieldCell.h"
#include "window/forms/HFormField.h"
#include "window/forms/HGridLayout.h"

void HGridLayout::setControl(int column, int row, HWindow* window) {
  HControlCell* cell = new HControlCell(window);
  // setCell refuses a negative place and leaves the cell here to be deleted.
  if (!setCell(column, row, cell)) delete cell;
}

void HGridLayout::setField(int column, int row, HValueHolderBase* value, int columns, int rows) {
  HFieldCell* cell = new HFieldCell(value, columns, rows);
  if (!setCell(column, row, cell)) delete cell;
}

void HGridLayout::addFieldRow(HFormField* field, bool fieldFirst) {
  if (!field) return;
  const HDataType* type = field->binding ? field->binding->dataType() : nullptr;
  // Without a binding or data type the editor's cell gets 0 columns and 0 rows. The editor and
  // label are read from the field now, not looked up later.
  HLayoutCell* editor = new HFieldCell(field->editor, type ? type->columns() : 0, type ? type->rows() : 0);
  HLayoutCell* label = new HControlCell(field->label);
  // Taken before the first setCell, which adds the row and so raises the count.
  const int row = rowCount();
  setCell(0, row, fieldFirst ? editor : label);
  setCell(1, row, fieldFirst ? label : editor);
}
