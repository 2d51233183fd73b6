#pragma once

#include <cstdint>

#include "dbengine/storage/HRowId.h"

// One session of an open database file: where its DB$SESSIONS row is and
// where its undo log goes on. The slot (0-255) is the row number of that
// row and is what the stamps of the rows it changes carry.
struct HSessionRecord {
  std::int32_t slot = -1;
  std::uint32_t sessionRow = 0;
  std::uint32_t logPage = 0;
  // Next free entry of the log page, 0 .. W-3.
  std::int32_t position = 0;
  // Log entries used by the open transaction.
  std::int32_t operationCounter = 0;
  // The row that the session's last single-row INSERT or UPDATE produced.
  HRowId rowId;

  void reset() { *this = HSessionRecord(); }
};

// Sessions are told apart by the 8 bits of the stamps' slot field.
constexpr int kMaxSessions = 256;
