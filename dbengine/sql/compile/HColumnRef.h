#pragma once

#include <cstdint>
#include <string>

// A resolved column of a statement's source.
class HColumnRef {
 public:
  HColumnRef() = default;
  virtual ~HColumnRef() = default;

  bool isPseudoColumn() const { return columnRow == 0; }

  // The column's DB$COLUMNS row; 0 for ROWID, NEXT_VALUE and the row element.
  std::uint32_t columnRow = 0;
  // The word of a stored row holding the value (COLUMN_POS + 1), or
  // kRowNumberCode for ROWID and NEXT_VALUE, kRowElementCode for the row's
  // own element.
  std::int32_t word = 0;
  std::string name;
  std::int32_t type = 0;
  int aggregated = 0;
};
