#pragma once

#include <cstdint>
#include <span>

#include "foundation/text/HString.h"

// One table column as the catalog lookups and the compiler hand it out. A
// list of them in key order is the key list of the record comparisons, the
// sort and the indexes.
struct HColumnDesc {
  HString name;
  std::int32_t type = 0;
  // COLUMN_POS, 1-based: the value lies in word position + 1 of a record.
  std::int32_t position = 0;
  std::int32_t nullable = 1;
};

using HKeyList = std::span<const HColumnDesc>;
