/*
 * Inserts, updates, deletes and locks single rows for a session's transaction, and runs whole
 * UPDATE and DELETE statements over the rows a supplier delivers. A row change opens an undo
 * record, makes its changes, fills the record and then moves the log on. Superseded and deleted
 * rows stay in place with a mark in their stamp, and an update stores the new version under its
 * own row number. Both statement functions hand a callback to one shared loop, which picks rows by
 * stamp and, on failure, rolls back to the operation number it started from.
 */
#include "dbengine/storage/rowOperations.h"

#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HRowId.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/catalogRows.h"
#include "dbengine/storage/engineErrors.h"
#include "dbengine/storage/integrityConstraints.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/rowStamps.h"
#include "dbengine/storage/transactions.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/text/HTextSink.h"

namespace {

constexpr std::uint32_t kKeptOnChange = kStampNew | kStampPinned;

// The shift binds tighter than the OR, so slot and operation land in separate fields: kStampNew
// with slot 3 and operation 5 gives 0x80180005. The marks are not cut to bits 29-31 here.
std::uint32_t sessionStamp(std::uint32_t marks, const HSessionRecord& session) {
  return marks | (static_cast<std::uint32_t>(session.slot) & kStampSlotMask) << kStampSlotShift |
         (static_cast<std::uint32_t>(session.operationCounter) & kStampOperationMask);
}

// The common start of every row operation: the limit check and the undo
// record; 0 leaves counter and log position as they were.
std::uint32_t beginOperation(HRelationManager& db, HSessionRecord& session) {
  // The operation field has 19 bits, so 524286 is the last counter value let through. The check
  // comes before the append, so a refusal writes no log record.
  if (session.operationCounter >= static_cast<std::int32_t>(kMaxOperationNumber)) {
    engineError(*db.storage.messages, db.errorCode, kErrorFailed, "Transaction limit exceeded\n",
                "Исчерпан лимит транзакций\n");
    return 0;
  }
  return appendLogRecord(db.storage, session);
}

bool fillUndo(HRelationManager& db, std::uint32_t undo, std::initializer_list<std::pair<int, std::uint32_t>> words) {
  for (const auto& word : words)
    if (setRecordWord(db.storage, undo, word.first, word.second) == 0) return false;
  return true;
}

}  // namespace

// Stores the row already stamped as new, then enters it in the indexes, then counts its foreign
// key references. A failure in the last two steps removes the row again, and row stays -1 unless
// everything succeeded.
int insertTableRow(HRelationManager& db, std::uint32_t table, const HTypedValue* values, int count,
                   HSessionRecord& session, std::int32_t& row) {
  row = -1;
  const std::uint32_t undo = beginOperation(db, session);
  if (undo == 0) return 0;
  std::int32_t stored = -1;
  std::uint32_t element = 0;
  if (storeRow(db.storage, table, values, count, sessionStamp(kStampNew, session), stored, element) == 0) return 0;
  std::vector<std::int32_t> types;
  // removeRow needs the column types to free the values along with the record; they are taken from
  // the values passed in.
  for (int i = 0; i < count; ++i) types.push_back(values[i].type);
  if (updateIndexes(db, session, table, stored, 1) == 0) {
    removeRow(db.storage, table, stored, types);
    return 0;
  }
  HForeignKeyList keys;
  std::uint32_t references = 0;
  if (loadForeignKeys(db, table, keys) == 0 || updateReferences(db, session, references, element, keys, 1, 1) == 0) {
    // Index entries are withdrawn by row number, so this runs while that number still names the
    // stored row.
    updateIndexes(db, session, table, stored, 0);
    removeRow(db.storage, table, stored, types);
    return 0;
  }
  if (!fillUndo(
          db, undo,
          {{kUndoTable, table}, {kUndoNewRow, static_cast<std::uint32_t>(stored)}, {kUndoNewReferences, references}}))
    return 0;
  nextLogRecord(db.storage, session);
  row = stored;
  return 1;
}

// Puts the new record into a slot of its own and links the old record to it, so both versions
// exist until the transaction ends. The variable step records how far the work got, and the
// failure path reverses just that much.
int updateTableRow(HRelationManager& db, std::uint32_t table, std::int32_t oldRow, std::uint32_t oldElement,
                   std::int32_t& newRow, std::uint32_t newElement, HSessionRecord& session,
                   const HForeignKeyList& foreignKeys, const std::vector<HColumnDesc>& referencedColumns) {
  newRow = -1;
  const std::uint32_t undo = beginOperation(db, session);
  if (undo == 0) return 0;
  HStorage& storage = db.storage;
  const std::uint32_t relation = db.relationOf(table);
  std::uint32_t f = 0;
  std::uint32_t link = 0;
  std::int32_t stored = -1;
  // The old stamp and link are read before anything is written, because the failure path puts both
  // back.
  if (relation == 0 || recordWord(storage, oldElement, 0, f) == 0 || recordWord(storage, oldElement, 1, link) == 0 ||
      insertRow(storage, relation, newElement, stored) == 0) {
    nextLogRecord(storage, session);
    return 0;
  }
  // Step 1 means the indexes hold the new row, 2 that the old row's references are lowered, 3 that
  // the new row's are raised.
  int step = 0;
  std::uint32_t oldReferences = 0;
  std::uint32_t newReferences = 0;
  // 0x90000000 keeps kStampNew and kStampPinned. A row this transaction inserted must stay new, or
  // rowVisibility would show it to other sessions: 0x80180002 changed by slot 3 in operation 5
  // becomes 0xC0180005.
  bool ok = setRecordWord(storage, oldElement, 0, (f & 0x90000000u) | sessionStamp(kStampOld, session)) != 0;
  if (ok) ok = updateIndexes(db, session, table, stored, 1) != 0, step = ok ? 1 : 0;
  if (ok) ok = checkReferencedUpdate(db, session, oldElement, newElement, referencedColumns) != 0;
  if (ok) ok = updateReferences(db, session, oldReferences, oldElement, foreignKeys, 1, -1) != 0, step = ok ? 2 : 1;
  if (ok) ok = updateReferences(db, session, newReferences, newElement, foreignKeys, 1, 1) != 0, step = ok ? 3 : 2;
  // The undo words go in before the final stamps and links. The old record's link word is about to
  // point at the new record, so its former value moves to the new record, together with the
  // kStampPinned bit that tells how to read it.
  if (ok)
    ok = fillUndo(db, undo,
                  {{kUndoTable, table},
                   {kUndoOldRow, static_cast<std::uint32_t>(oldRow)},
                   {kUndoNewRow, static_cast<std::uint32_t>(stored)},
                   {kUndoOldStamp, f},
                   {kUndoOldReferences, oldReferences},
                   {kUndoNewReferences, newReferences}}) &&
         setRecordWord(storage, newElement, 0, (f & kStampPinned) | sessionStamp(kStampNew, session)) != 0 &&
         setRecordWord(storage, oldElement, 0, (f & 0x90000000u) | kStampLinked | sessionStamp(kStampOld, session)) !=
             0 &&
         setRecordWord(storage, newElement, 1, link) != 0 && setRecordWord(storage, oldElement, 1, newElement) != 0;
  if (ok) {
    nextLogRecord(storage, session);
    newRow = stored;
    return 1;
  }
  // Reversal runs backwards from the last completed step, and the reference lists are freed only
  // after updateReferences has used them.
  if (step >= 3) updateReferences(db, session, newReferences, newElement, foreignKeys, 0, -1);
  if (step >= 2) updateReferences(db, session, oldReferences, oldElement, foreignKeys, 0, 1);
  if (step >= 3 && newReferences != 0) storage.alloc->free(newReferences);
  if (step >= 2 && oldReferences != 0) storage.alloc->free(oldReferences);
  if (step >= 1) updateIndexes(db, session, table, stored, 0);
  setRecordWord(storage, oldElement, 0, f);
  setRecordWord(storage, oldElement, 1, link);
  // No type list is passed, so the values are not freed here; the new record still belongs to the
  // caller after a failure.
  deleteRow(storage, relation, stored, nullptr);
  // The record stays in the log, so its table word is set to 0 and it no longer names a table.
  fillUndo(db, undo, {{kUndoTable, 0}});
  nextLogRecord(storage, session);
  return 0;
}

// Only marks the row as old; its slot, record and index entries stay. The row must pass the check
// for rows that reference it before its own references are lowered.
int deleteTableRow(HRelationManager& db, std::uint32_t table, std::int32_t row, std::uint32_t element,
                   HSessionRecord& session, const HForeignKeyList& foreignKeys) {
  const std::uint32_t undo = beginOperation(db, session);
  if (undo == 0) return 0;
  HStorage& storage = db.storage;
  std::uint32_t f = 0;
  std::uint32_t references = 0;
  const bool ok = recordWord(storage, element, 0, f) != 0 && checkReferencingRows(db, session, element, nullptr) != 0 &&
                  updateReferences(db, session, references, element, foreignKeys, 1, -1) != 0;
  if (ok &&
      fillUndo(db, undo,
               {{kUndoTable, table},
                {kUndoOldRow, static_cast<std::uint32_t>(row)},
                {kUndoOldStamp, f},
                {kUndoOldReferences, references}}) &&
      setRecordWord(storage, element, 0, (f & 0x90000000u) | sessionStamp(kStampOld, session)) != 0) {
    nextLogRecord(storage, session);
    return 1;
  }
  // With ok set, the failure came from writing the log or the stamp, after the references had been
  // lowered, so they are raised again.
  if (ok) {
    updateReferences(db, session, references, element, foreignKeys, 0, 1);
    if (references != 0) storage.alloc->free(references);
    fillUndo(db, undo, {{kUndoTable, 0}});
  }
  nextLogRecord(storage, session);
  return 0;
}

int lockRow(HRelationManager& db, HSessionRecord& session, std::uint32_t table, std::int32_t row,
            std::uint32_t element) {
  std::uint32_t stamp = 0;
  if (recordWord(db.storage, element, 0, stamp) == 0) return 0;
  // A larger value means one of bits 29-31 is set: the row is already marked, and no log record is
  // spent on it.
  if (stamp > 0x1FFFFFFFu) return 1;
  const std::uint32_t undo = beginOperation(db, session);
  if (undo == 0) return 0;
  // An unmarked stamp has empty slot and operation fields, as committedStamp leaves them, so a
  // plain OR can fill them in: 0x10000000 locked by slot 3 in operation 5 becomes 0x30180005.
  const bool ok = fillUndo(db, undo, {{kUndoTable, table}, {kUndoLockedRow, static_cast<std::uint32_t>(row)}}) &&
                  setRecordWord(db.storage, element, 0, stamp | sessionStamp(kStampLocked, session)) != 0;
  if (!ok) fillUndo(db, undo, {{kUndoTable, 0}});
  nextLogRecord(db.storage, session);
  return ok ? 1 : 0;
}

int takeRowForChange(HRelationManager& db, const HSessionRecord& session, std::uint32_t stamp, std::int32_t start,
                     int& taken) {
  taken = 0;
  const bool own = stampSlot(stamp) == session.slot;
  const bool changed = (stamp & (kStampNew | kStampOld)) != 0;
  // Slot 0 is also what an unmarked stamp holds, so own says something only when a mark is set. An
  // unmarked row is taken whatever its slot, a locked one only by the session that locked it.
  if (!changed && ((stamp & kStampLocked) == 0 || own)) {
    taken = 1;
    return 1;
  }
  if (!own) {
    engineError(*db.storage.messages, db.errorCode, kErrorLocked, "Row locked by another session\n",
                "Строка заблокирована другой сессией\n");
    return 0;
  }
  // Keeps a statement from changing its own output again. With start 5, a row this transaction
  // wrote in operation 3 is taken and one written in operation 5 is skipped, as is one already
  // marked old. Skipping is not a failure.
  taken =
      (stamp & kStampNew) != 0 && (stamp & kStampOld) == 0 && stampOperation(stamp) < static_cast<std::uint32_t>(start)
          ? 1
          : 0;
  return 1;
}

namespace {

// Builds the new version of a row: the assigned values, copies of the rest.
int newVersion(HRelationManager& db, const std::vector<HColumnDesc>& columns,
               const std::vector<HRowAssignment>& assignments, std::uint32_t oldElement, std::uint32_t& record) {
  HStorage& storage = db.storage;
  const int n = static_cast<int>(columns.size());
  std::vector<std::int32_t> types;
  for (const HColumnDesc& c : columns) types.push_back(c.type);
  std::vector<std::uint32_t> values(static_cast<std::size_t>(n), 0);
  std::vector<bool> assigned(static_cast<std::size_t>(n), false);
  // Returns 0 so that a failing exit can free the values and report failure in one statement.
  auto undo = [&]() {
    for (int i = 0; i < n; ++i)
      freeValue(storage, values[static_cast<std::size_t>(i)], types[static_cast<std::size_t>(i)]);
    return 0;
  };
  for (const HRowAssignment& a : assignments) {
    if (a.position < 1 || a.position > n || a.value == nullptr) return undo();
    const auto i = static_cast<std::size_t>(a.position - 1);
    std::uint32_t element = 0;
    if (storeValue(storage, element, *a.value) == 0) return undo();
    // Element 0 is how a NULL is stored, so nothing of this value has to be freed before leaving.
    if (element == 0 && a.nullable == 0) {
      engineError(*storage.messages, db.errorCode, kErrorValueRefused, "Column %s can not have NULL values\n",
                  "Столбец %s не может иметь NULL-значений\n", a.column.c_str());
      return undo();
    }
    // If a column is assigned twice, the earlier value is released and the last one wins.
    freeValue(storage, values[i], types[i]);
    values[i] = element;
    assigned[i] = true;
  }
  // The flag is needed because a column set to NULL also holds 0 and must not get the old value
  // back. Values are copied so that each version owns its own and can be freed alone.
  for (int i = 0; i < n; ++i) {
    if (assigned[static_cast<std::size_t>(i)]) continue;
    std::uint32_t old = 0;
    if (recordValue(storage, oldElement, i + 1, old) == 0 ||
        copyValue(storage, values[static_cast<std::size_t>(i)], old, types[static_cast<std::size_t>(i)]) == 0)
      return undo();
  }
  // Values start at word 2, after stamp and link: three columns fill words 2, 3 and 4.
  record = storage.alloc->alloc(kRecordHeaderBytes + 4 * n);
  if (record == 0) return undo();
  for (int i = 0; i < n; ++i)
    if (setRecordWord(storage, record, 2 + i, values[static_cast<std::size_t>(i)]) == 0) {
      storage.alloc->free(record);
      return undo();
    }
  // updateTableRow writes the real stamp and link once the record is in the table.
  setRecordWord(storage, record, 0, 0);
  setRecordWord(storage, record, 1, 0);
  return 1;
}

// Runs a statement loop and, when it failed, takes the statement back.
template <class Change>
int statementLoop(HRelationManager& db, HSessionRecord& session, const HRowSupplier& rows, std::int32_t& count,
                  Change change) {
  count = 0;
  // Taken before the first change, this number serves both to recognise the statement's own rows
  // and as the point to roll back to.
  const std::int32_t start = session.operationCounter;
  int ok = 1;
  for (;;) {
    std::int32_t row = -1;
    std::uint32_t element = 0;
    int atEnd = 0;
    std::uint32_t stamp = 0;
    int taken = 0;
    ok = rows(row, element, atEnd);
    // A supplier failure leaves ok at 0 and so ends in the rollback below, while a normal end,
    // even with no rows, succeeds.
    if (ok == 0 || atEnd != 0) break;
    ok = recordWord(db.storage, element, 0, stamp);
    if (ok != 0) ok = takeRowForChange(db, session, stamp, start, taken);
    if (ok != 0 && taken != 0) ok = change(row, element);
    if (ok == 0) break;
    if (taken != 0) ++count;
  }
  if (ok != 0) return 1;
  count = 0;
  rollbackStatement(db, session, start);
  return 0;
}

}  // namespace

int updateRows(HRelationManager& db, HSessionRecord& session, std::uint32_t table, const HRowSupplier& rows,
               const std::vector<HRowAssignment>& assignments, HRowId& id, std::int32_t& count) {
  id = HRowId();
  count = 0;
  std::vector<HColumnDesc> columns;
  std::vector<HColumnDesc> referenced;
  HForeignKeyList keys;
  // Loaded once for the whole statement; a failure here needs no rollback, as no row has changed
  // yet.
  if (loadTableColumns(db, table, columns) == 0 || loadForeignKeys(db, table, keys) == 0 ||
      loadKeyConstraintColumns(db, table, referenced) == 0)
    return 0;
  std::vector<std::int32_t> types;
  for (const HColumnDesc& c : columns) types.push_back(c.type);
  std::int32_t last = -1;
  const int ok = statementLoop(db, session, rows, count, [&](std::int32_t row, std::uint32_t element) {
    std::uint32_t record = 0;
    if (newVersion(db, columns, assignments, element, record) == 0) return 0;
    // On success the table owns the record; otherwise it is freed here with its values.
    if (updateTableRow(db, table, row, element, last, record, session, keys, referenced) != 0) return 1;
    freeRecord(db.storage, record, types);
    return 0;
  });
  if (ok != 0 && count == 1) id = HRowId{table, last};
  return ok;
}

int deleteRows(HRelationManager& db, HSessionRecord& session, std::uint32_t table, const HRowSupplier& rows,
               std::int32_t& count) {
  count = 0;
  HForeignKeyList keys;
  if (loadForeignKeys(db, table, keys) == 0) return 0;
  return statementLoop(db, session, rows, count, [&](std::int32_t row, std::uint32_t element) {
    return deleteTableRow(db, table, row, element, session, keys);
  });
}
