#pragma once

#include <cstdint>

#include "dbengine/sql/HBindList.h"
#include "dbengine/storage/HRowId.h"
#include "dbengine/storage/HSnapshotRef.h"

struct HSessionRecord;

// A query's result as its caller walks it: one output slot per column, the
// session that runs it, the stored result and where the next fetch reads.
class HFetchBuffer : public HBindList {
 public:
  explicit HFetchBuffer(int count, HSessionRecord* session = nullptr) : HBindList(count), session(session) {}

  HSessionRecord* session;
  HSnapshotRef snapshot;
  std::int32_t rowsFetched = 0;
  std::int32_t totalRows = 0;
  // The result page that holds the next row (0 when there is none) and the
  // word of that row in it, 2 .. W (W: the page is used up).
  std::uint32_t currentPage = 0;
  std::int32_t position = 0;
  // The source row of the row fetched last (FOR UPDATE results).
  HRowId rowId;
};
