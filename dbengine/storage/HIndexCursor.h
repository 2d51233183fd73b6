#pragma once

#include <cstdint>

#include "dbengine/storage/HColumnDesc.h"

class HKeyValues;

// A position among the rows of an index whose key equals a search key. The
// search key holds one value per key column, and optionally one more: the
// address of an int32_t row number that decides between rows with equal keys.
struct HIndexCursor {
  HIndexCursor(std::uint32_t relation, const HKeyValues* searchKey, HKeyList keyColumns)
      : relation(relation), searchKey(searchKey), keyColumns(keyColumns) {}

  std::uint32_t leaf = 0;
  // 0 when there is no current row or at the end.
  std::uint32_t rowElement = 0;
  std::int32_t rowNumber = -1;
  std::uint32_t relation;
  const HKeyValues* searchKey;
  HKeyList keyColumns;
  // The index's whole key when the search key is a leading part of it: rows
  // equal in that part come in the order of the whole key (then of the row
  // number), which is how the walk checks that it moves forward.
  HKeyList orderColumns;
};
