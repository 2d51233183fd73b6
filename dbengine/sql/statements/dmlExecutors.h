#pragma once

#include <cstdint>

class HBindList;
class HEngineSession;
class HParseTree;
struct HSessionRecord;

// The executors of the statements that work inside the caller's session.
// Each returns 1 or 0 and leaves its success or failure text in the
// engine's messages; they clear nothing (the caller did).

// INSERT INTO t (every column) VALUES (...): one row; the session's row id
// names it.
int executeInsert(HEngineSession& session, HSessionRecord* record, HParseTree& tree, const HBindList* binds);
// UPDATE and DELETE of the rows their WHERE clause selects; a failure takes
// back what the statement changed.
int executeUpdate(HEngineSession& session, HSessionRecord* record, HParseTree& tree, const HBindList* binds);
int executeDelete(HEngineSession& session, HSessionRecord* record, HParseTree& tree, const HBindList* binds);
// ROLLBACK and ROLLBACK TO savepoint.
int executeRollback(HEngineSession& session, HSessionRecord* record, HParseTree& tree);
// COMMIT (commit 1), or a rollback down to the counter and savepoint.
int executeEndTransaction(HEngineSession& session, HSessionRecord* record, int commit, std::int32_t targetCounter,
                          std::uint32_t savepoint);
int executeSavepointStatement(HEngineSession& session, HSessionRecord* record, const char* name);
