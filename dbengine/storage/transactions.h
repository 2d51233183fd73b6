#pragma once

#include <cstdint>

class HRelationManager;
class HStorage;
struct HSessionRecord;

// Every change of a session is written into the pages at once and recorded
// in the session's undo log, a page list of undo records in the file. COMMIT
// walks the log forwards and makes the changes permanent; ROLLBACK walks it
// backwards and takes them back, to the start of the transaction or to a
// savepoint.

// Undo record words.
constexpr int kUndoTable = 0;
constexpr int kUndoOldRow = 1;
constexpr int kUndoNewRow = 2;
constexpr int kUndoLockedRow = 3;
constexpr int kUndoOldStamp = 4;
constexpr int kUndoOldReferences = 5;
constexpr int kUndoNewReferences = 6;
constexpr int kUndoRecordBytes = 28;

// STATUS bits of a DB$SESSIONS row while a transaction end is applied.
constexpr std::int32_t kStatusCommitting = 1;
constexpr std::int32_t kStatusRollingBack = 2;

// A cleared undo record at the session's next free entry (0 on failure); the
// position stays until nextLogRecord takes the entry.
std::uint32_t appendLogRecord(HStorage& storage, HSessionRecord& session);
void nextLogRecord(HStorage& storage, HSessionRecord& session);

// Commits (commit 1, target 0) or rolls back to the target counter; a
// rollback to a savepoint names its element so that older ones stay.
int endTransaction(HRelationManager& db, HSessionRecord& session, int commit, std::int32_t target,
                   std::uint32_t savepoint);
// The rollback of a failed statement back to the counter at its start; the
// savepoints the user set, even at that very counter, stay.
int rollbackStatement(HRelationManager& db, HSessionRecord& session, std::int32_t start);
int executeSavepoint(HRelationManager& db, HSessionRecord& session, const char* name);
// The newest savepoint of the (upper-case) name; 1 when found.
int findSavepoint(HRelationManager& db, HSessionRecord& session, const char* name, std::int32_t& counter,
                  std::uint32_t& element);
// Ends the root session's transaction after a definition statement:
// commits it when the statement succeeded, then appends the message, else
// rolls it back. 1 only when both the statement and its commit succeeded.
int endRootTransaction(HRelationManager& db, HSessionRecord& root, int success, const char* message);
// ROLLBACK TO name.
int rollbackToSavepoint(HRelationManager& db, HSessionRecord& session, const char* name);
// Undoes the open work that sessions of a file not closed cleanly left in
// it, removes their rows and marks the file clean.
int recoverDatabase(HRelationManager& db);
