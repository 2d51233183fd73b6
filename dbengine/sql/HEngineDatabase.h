#pragma once

#include <cstdint>

#include "dbengine/sql/HEngineSession.h"

class HBindList;
struct HEngineOptions;
struct HSessionRecord;

// The output column of a query as describe reports it; the name is a heap
// copy that the caller frees with delete[].
struct HDescribeEntry {
  std::int32_t type = 0;
  char* name = nullptr;
};

// The engine as its client sees it: one object per open database file that
// hands out sessions to connections and runs statement texts for them. The
// outcome of every call is its result, errorCode() and errorText(). When
// the file did not open the object still exists, its messages tell why,
// and every call fails at once and leaves them alone.
class HEngineDatabase : public HEngineSession {
 public:
  // The options are not copied and must outlive the object.
  HEngineDatabase(const char* path, const HEngineOptions& options);
  ~HEngineDatabase() override;

  bool isOpen() const;

  // A new session that the caller owns until it hands it to endSession, or
  // null (error code 1).
  HSessionRecord* beginSession();
  // Commits (commitOnClose 1) or rolls back the session's open work,
  // unregisters the session and frees the record.
  void endSession(HSessionRecord* session);

  // Runs one statement other than SELECT; binds may be null.
  int execute(HSessionRecord* session, const char* text, const HBindList* binds);

  // The output columns of a SELECT without running it. count holds the
  // number of entries given and receives the number of columns; nothing is
  // written into entries that are too few. The caller frees every name,
  // also after a failure.
  int describe(const char* text, HDescribeEntry* entries, int& count, const HBindList* binds);

  // The largest value in bytes a column of the type can hold.
  std::int32_t maxDataSize(std::int32_t type) const;

  // Mode 0 after normal use. Any other mode is a failure whose pages may be
  // half changed: they are given up without a commit, so the next open
  // finds the file as it was last committed and recovers it.
  void close(int mode);
};
