#pragma once

#include <cstdint>

// A row of a table as the engine's cursors and connections name it: the
// element address of the table's catalog row and the row number in its
// relation. The empty identifier is {0, -1}.
struct HRowId {
  std::uint32_t element = 0;
  std::int32_t rowNumber = -1;

  bool isEmpty() const { return element == 0 && rowNumber == -1; }
  bool operator==(const HRowId&) const = default;
};
