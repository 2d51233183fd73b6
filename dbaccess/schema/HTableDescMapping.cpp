/*
 * Lays out a flat row block for a described table and manages the life of such rows. The
 * constructor walks the columns once, gives each one that can be mapped an aligned offset, and
 * remembers which offsets hold texts and dates. newObject and deleteObject rely on these two
 * lists, because they are the only record of what in the raw bytes must be constructed or freed.
 */
#include "dbaccess/schema/HTableDescMapping.h"

#include <cstring>
#include <new>

#include "dbaccess/schema/RDBDescTable.h"
#include "foundation/datamodel/HDataType.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/time/HDate.h"

namespace {

constexpr int kBindingInteger = 1;

struct Slot {
  int code;
  std::size_t size;
  std::size_t alignment;
};

// The binding of a column kind; code 0 for a kind the row does not carry.
Slot slotOf(const RDBDescColumn& column) {
  switch (column.type) {
    case kColumnText: return {kBindingString, sizeof(char*), alignof(char*)};
    case kColumnInteger:
      // An integer column with digits after the point is carried as a double, since an int32 would
      // lose them.
      if (column.parm2 <= 0) return {kBindingInteger, sizeof(std::int32_t), alignof(std::int32_t)};
      return {kBindingReal, sizeof(double), alignof(double)};
    case kColumnReal: return {kBindingReal, sizeof(double), alignof(double)};
    case kColumnDate: return {kBindingDate, sizeof(HDate), alignof(HDate)};
    case kColumnObjectId: return {kBindingId, sizeof(std::int32_t), alignof(std::int32_t)};
    default: return {0, 0, 1};
  }
}

constexpr std::size_t kRowAlignment = alignof(std::max_align_t);

}  // namespace

HTableDescMapping::HTableDescMapping(const RDBDescTable& table) : HSqlTableMapping(table.name, nullptr, 0) {
  std::size_t offset = 0;
  for (int i = 0; table.columns && i < table.columns->count(); ++i) {
    const RDBDescColumn& column = *table.columns->at(i);
    const Slot slot = slotOf(column);
    // A skipped column takes no space and no index, so after a skip the index for offsetOf is
    // lower than the column's position in the table.
    if (slot.code == 0) continue;
    // Rounds up to the next multiple of the alignment. With 8-byte pointers and doubles, a text,
    // an integer and a real land at 0, 8 and 16: the real starts from 12, and (12 + 7) / 8 * 8
    // gives 16. The row then ends at 24, and a row alignment of 16 makes its size 32.
    offset = (offset + slot.alignment - 1) / slot.alignment * slot.alignment;
    const auto at = static_cast<std::int32_t>(offset);
    addColumn(column.name, at, slot.code);
    offsets_.push_back(at);
    if (slot.code == kBindingString) textOffsets_.push_back(at);
    if (slot.code == kBindingDate) dateOffsets_.push_back(at);
    offset += slot.size;
  }
  rowSize_ = static_cast<std::int32_t>((offset + kRowAlignment - 1) / kRowAlignment * kRowAlignment);
}

HTableDescMapping::~HTableDescMapping() = default;

void* HTableDescMapping::newObject() {
  char* row = new (std::nothrow) char[static_cast<std::size_t>(rowSize_ > 0 ? rowSize_ : 1)];
  if (!row) return nullptr;
  // The zeroing has to come before the dates are constructed, or it would wipe out their virtual
  // table pointers. It also leaves each text pointer null, so a row that was never filled can be
  // deleted.
  std::memset(row, 0, static_cast<std::size_t>(rowSize_ > 0 ? rowSize_ : 1));
  // A date is an object with a virtual table, not plain bytes.
  for (std::int32_t at : dateOffsets_) new (row + at) HDate();
  return row;
}

void HTableDescMapping::deleteObject(void* object) {
  if (!object) return;
  char* row = static_cast<char*>(object);
  for (std::int32_t at : textOffsets_) {
    char* text = nullptr;
    // Copies the pointer out of the bytes instead of reading the char block through a char**
    // pointer. The text must have been allocated with new[].
    std::memcpy(&text, row + at, sizeof text);
    delete[] text;
  }
  // Dates were constructed in place, so their destructors have to be called by hand before the
  // block goes.
  for (std::int32_t at : dateOffsets_) reinterpret_cast<HDate*>(row + at)->~HDate();
  delete[] row;
}

void HTableDescMapping::deleteResults(HPtrArrayBase* results) {
  auto* rows = static_cast<HPtrArray<void>*>(results);
  if (!rows) return;
  while (rows->count() > 0) deleteObject(rows->removeAt(rows->count() - 1));
  delete rows;
}
