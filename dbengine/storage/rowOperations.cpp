#include "dbengine/storage/rowOperations.h"

#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/catalogRows.h"
#include "dbengine/storage/integrityConstraints.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/rowStamps.h"
#include "dbengine/storage/transactions.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/text/HTextSink.h"
#include "foundation/text/langText.h"

namespace {

constexpr std::uint32_t kKeptOnChange = kStampNew | kStampPinned;

std::uint32_t sessionStamp(std::uint32_t marks, const HSessionRecord& session) {
  return marks | (static_cast<std::uint32_t>(session.slot) & kStampSlotMask) << kStampSlotShift |
         (static_cast<std::uint32_t>(session.operationCounter) & kStampOperationMask);
}

// The common start of every row operation: the limit check and the undo
// record; 0 leaves counter and log position as they were.
std::uint32_t beginOperation(HRelationManager& db, HSessionRecord& session) {
  if (session.operationCounter >= static_cast<std::int32_t>(kMaxOperationNumber)) {
    db.storage.messages->printf(langText("Transaction limit exceeded\n", "Исчерпан лимит транзакций\n"));
    db.errorCode = 1;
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

int insertTableRow(HRelationManager& db, std::uint32_t table, const HTypedValue* values, int count,
                   HSessionRecord& session, std::int32_t& row) {
  row = -1;
  const std::uint32_t undo = beginOperation(db, session);
  if (undo == 0) return 0;
  std::int32_t stored = -1;
  std::uint32_t element = 0;
  if (storeRow(db.storage, table, values, count, sessionStamp(kStampNew, session), stored, element) == 0) return 0;
  std::vector<std::int32_t> types;
  for (int i = 0; i < count; ++i) types.push_back(values[i].type);
  if (updateIndexes(db, session, table, stored, 1) == 0) {
    removeRow(db.storage, table, stored, types);
    return 0;
  }
  HForeignKeyList keys;
  std::uint32_t references = 0;
  if (loadForeignKeys(db, table, keys) == 0 || updateReferences(db, session, references, element, keys, 1, 1) == 0) {
    updateIndexes(db, session, table, stored, 0);
    removeRow(db.storage, table, stored, types);
    return 0;
  }
  if (!fillUndo(db, undo,
                {{kUndoTable, table}, {kUndoNewRow, static_cast<std::uint32_t>(stored)}, {kUndoNewReferences, references}}))
    return 0;
  nextLogRecord(db.storage, session);
  row = stored;
  return 1;
}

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
  if (relation == 0 || recordWord(storage, oldElement, 0, f) == 0 || recordWord(storage, oldElement, 1, link) == 0 ||
      insertRow(storage, relation, newElement, stored) == 0) {
    nextLogRecord(storage, session);
    return 0;
  }
  int step = 0;
  std::uint32_t oldReferences = 0;
  std::uint32_t newReferences = 0;
  bool ok = setRecordWord(storage, oldElement, 0, (f & 0x90000000u) | sessionStamp(kStampOld, session)) != 0;
  if (ok) ok = updateIndexes(db, session, table, stored, 1) != 0, step = ok ? 1 : 0;
  if (ok) ok = checkReferencedUpdate(db, session, oldElement, newElement, referencedColumns) != 0;
  if (ok) ok = updateReferences(db, session, oldReferences, oldElement, foreignKeys, 1, -1) != 0, step = ok ? 2 : 1;
  if (ok) ok = updateReferences(db, session, newReferences, newElement, foreignKeys, 1, 1) != 0, step = ok ? 3 : 2;
  if (ok)
    ok = fillUndo(db, undo,
                  {{kUndoTable, table},
                   {kUndoOldRow, static_cast<std::uint32_t>(oldRow)},
                   {kUndoNewRow, static_cast<std::uint32_t>(stored)},
                   {kUndoOldStamp, f},
                   {kUndoOldReferences, oldReferences},
                   {kUndoNewReferences, newReferences}}) &&
         setRecordWord(storage, newElement, 0, (f & kStampPinned) | sessionStamp(kStampNew, session)) != 0 &&
         setRecordWord(storage, oldElement, 0,
                       (f & 0x90000000u) | kStampLinked | sessionStamp(kStampOld, session)) != 0 &&
         setRecordWord(storage, newElement, 1, link) != 0 && setRecordWord(storage, oldElement, 1, newElement) != 0;
  if (ok) {
    nextLogRecord(storage, session);
    newRow = stored;
    return 1;
  }
  if (step >= 3) updateReferences(db, session, newReferences, newElement, foreignKeys, 0, -1);
  if (step >= 2) updateReferences(db, session, oldReferences, oldElement, foreignKeys, 0, 1);
  if (step >= 3 && newReferences != 0) storage.alloc->free(newReferences);
  if (step >= 2 && oldReferences != 0) storage.alloc->free(oldReferences);
  if (step >= 1) updateIndexes(db, session, table, stored, 0);
  setRecordWord(storage, oldElement, 0, f);
  setRecordWord(storage, oldElement, 1, link);
  deleteRow(storage, relation, stored, nullptr);
  fillUndo(db, undo, {{kUndoTable, 0}});
  nextLogRecord(storage, session);
  return 0;
}

int deleteTableRow(HRelationManager& db, std::uint32_t table, std::int32_t row, std::uint32_t element,
                   HSessionRecord& session, const HForeignKeyList& foreignKeys) {
  const std::uint32_t undo = beginOperation(db, session);
  if (undo == 0) return 0;
  HStorage& storage = db.storage;
  std::uint32_t f = 0;
  std::uint32_t references = 0;
  const bool ok = recordWord(storage, element, 0, f) != 0 && checkReferencingRows(db, session, element, nullptr) != 0 &&
                  updateReferences(db, session, references, element, foreignKeys, 1, -1) != 0;
  if (ok && fillUndo(db, undo,
                     {{kUndoTable, table},
                      {kUndoOldRow, static_cast<std::uint32_t>(row)},
                      {kUndoOldStamp, f},
                      {kUndoOldReferences, references}}) &&
      setRecordWord(storage, element, 0, (f & 0x90000000u) | sessionStamp(kStampOld, session)) != 0) {
    nextLogRecord(storage, session);
    return 1;
  }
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
  if (stamp > 0x1FFFFFFFu) return 1;
  const std::uint32_t undo = beginOperation(db, session);
  if (undo == 0) return 0;
  const bool ok = fillUndo(db, undo, {{kUndoTable, table}, {kUndoLockedRow, static_cast<std::uint32_t>(row)}}) &&
                  setRecordWord(db.storage, element, 0, stamp | sessionStamp(kStampLocked, session)) != 0;
  if (!ok) fillUndo(db, undo, {{kUndoTable, 0}});
  nextLogRecord(db.storage, session);
  return ok ? 1 : 0;
}

int takeRowForChange(HRelationManager& db, const HSessionRecord& session, std::uint32_t stamp,
                     std::int32_t start, int& taken) {
  taken = 0;
  const bool own = stampSlot(stamp) == session.slot;
  const bool changed = (stamp & (kStampNew | kStampOld)) != 0;
  if (!changed && ((stamp & kStampLocked) == 0 || own)) {
    taken = 1;
    return 1;
  }
  if (!own) {
    db.storage.messages->printf(
        langText("Row locked by another session\n", "Строка заблокирована другой сессией\n"));
    db.errorCode = 5;
    return 0;
  }
  taken = (stamp & kStampNew) != 0 && (stamp & kStampOld) == 0 &&
                  stampOperation(stamp) < static_cast<std::uint32_t>(start)
              ? 1
              : 0;
  return 1;
}
