#pragma once

#include <cstdint>

// A materialised query result as the statement that made it keeps it: its
// DB$SNAPSHOTS row.
struct HSnapshotRef {
  std::int32_t rowNumber = -1;
  std::uint32_t element = 0;

  bool isEmpty() const { return rowNumber < 0; }
  void clear() { *this = HSnapshotRef(); }
};
