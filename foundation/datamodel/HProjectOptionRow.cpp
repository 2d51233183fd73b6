/*
 * Starts a row without ids, name or data, and ends rows and row arrays, where flags 1 frees the
 * memory and flags 0 leaves it to whoever provided the storage.
 */
#include "foundation/datamodel/HProjectOptionRow.h"

HProjectOptionRow::HProjectOptionRow() : objectId(0), parentId(0), optionName(nullptr), optionData(kDataBlockSize) {}

HProjectOptionRow::~HProjectOptionRow() { delete[] optionName; }

void HProjectOptionRow::destroy(HProjectOptionRow* row, unsigned flags) {
  if (!row) return;
  if (flags & 1u)
    delete row;
  else
    row->~HProjectOptionRow();
}

void HProjectOptionRowArray::destroy(HProjectOptionRowArray* array, unsigned flags) {
  if (!array) return;
  if (flags & 1u)
    delete array;
  else
    array->~HProjectOptionRowArray();
}
