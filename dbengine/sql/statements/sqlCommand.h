#pragma once

#include <cstdint>

class HBindList;
class HEngineSession;
class HParseTree;
class HSessionRecord;

// The executors that statement dispatch hands a parsed statement to, one per
// statement kind (two for ALTER TABLE). Each returns 1 on success and 0 on
// failure and writes its own messages. A kind whose executor is null has
// none: dispatch refuses it as it refuses a SELECT.
struct HStatementExecutors {
  int (*createTable)(HEngineSession& session, HParseTree& tree) = nullptr;
  int (*createGenerator)(HEngineSession& session, HParseTree& tree) = nullptr;
  int (*executeInsert)(HEngineSession& session, HSessionRecord* record, HParseTree& tree,
                       const HBindList* binds) = nullptr;
  int (*executeUpdate)(HEngineSession& session, HSessionRecord* record, HParseTree& tree,
                       const HBindList* binds) = nullptr;
  int (*executeDelete)(HEngineSession& session, HSessionRecord* record, HParseTree& tree,
                       const HBindList* binds) = nullptr;
  int (*executeRollback)(HEngineSession& session, HSessionRecord* record, HParseTree& tree) = nullptr;
  // commit 1 commits, 0 rolls back down to the target operation counter and
  // the savepoint element (0: none).
  int (*endTransaction)(HEngineSession& session, HSessionRecord* record, int commit, std::int32_t targetCounter,
                        std::uint32_t savepoint) = nullptr;
  int (*addConstraint)(HEngineSession& session, HParseTree& tree) = nullptr;
  int (*createIndex)(HEngineSession& session, HParseTree& tree) = nullptr;
  int (*executeSavepoint)(HEngineSession& session, HSessionRecord* record, const char* name) = nullptr;
};

// The engine's own executors, which every session dispatches to unless it
// was given others. An executor that is not part of the engine yet is null.
const HStatementExecutors& engineStatementExecutors();

// Parses one statement text into a new tree that the caller owns, or writes
// "Unable to parse command" (text that is not one statement of the dialect,
// or a WHERE, SET, GROUP BY, ORDER BY, FOR UPDATE OF or IN list without
// items) into the session's messages and returns null. The messages are
// appended to what the buffer holds.
HParseTree* parseCommand(HEngineSession& session, const char* text);

// Runs a parsed statement other than SELECT through the session's executor of
// its kind: 1 on success, 0 on failure. binds may be null (no parameters).
int executeCommand(HEngineSession& session, HSessionRecord* record, HParseTree& tree, const HBindList* binds);
