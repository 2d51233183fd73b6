#pragma once

#include <cstdint>
#include <vector>

#include "dbengine/sql/execution/HRowSource.h"
#include "dbengine/storage/typedValues.h"

// A NULL among the integers a source gives.
constexpr std::int32_t kNullInteger = -999;

// The INTEGER column of every row a source gives until its end, NULL as
// kNullInteger, and -1 last after a failed fetch. The values stay where they
// are: lent ones belong to the source.
inline std::vector<std::int32_t> integerColumn(HStorage& storage, HRowSource& source, int column,
                                               const HSessionRecord* session = nullptr) {
  std::vector<std::int32_t> out;
  HRowValues row;
  for (;;) {
    int atEnd = 0;
    row.clear();
    if (!source.fetch(storage, row, atEnd, session)) {
      out.push_back(-1);
      return out;
    }
    if (atEnd) return out;
    std::int32_t value = kNullInteger;
    const std::uint32_t element = row[static_cast<std::size_t>(column)];
    if (element != 0 && !readInteger(storage, element, value)) value = -2;
    out.push_back(value);
  }
}
