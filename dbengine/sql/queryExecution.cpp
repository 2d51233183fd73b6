/*
 * Takes a SELECT from text to values in the caller's slots. runQuery has compileSelect build and
 * open a plan, then storeQueryResult adds the snapshot row, lets materialiseResult run the plan
 * into it and closes the plan. fetchRow then walks the stored page list, and closeQuery drops it.
 * The fetch buffer carries the state between these calls: the snapshot, the current page, the word
 * position in it and the two row counts. fetchRow refuses a buffer whose snapshot is empty, so a
 * successful run has to come first.
 */
#include "dbengine/sql/queryExecution.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/sql/HFetchBuffer.h"
#include "dbengine/sql/compile/HStatementDescription.h"
#include "dbengine/sql/compile/queryCompiler.h"
#include "dbengine/sql/parse/HStatementTreeCache.h"
#include "dbengine/sql/plan/HQueryPlan.h"
#include "dbengine/sql/plan/planBuilder.h"
#include "dbengine/sql/statements/sqlCommand.h"
#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/catalogRows.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/pageLists.h"
#include "dbengine/storage/systemCatalog.h"
#include "dbengine/storage/transactions.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/containers/HValueArray.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/time/HDateTime.h"

using dataFile::wordAt;
namespace cc = catalogColumn;

namespace {

// The types in slot order, which is also the order of the value words in a stored record. The same
// list is used to write the rows and to free them after a failure.
std::vector<std::int32_t> slotTypes(const HFetchBuffer& buffer) {
  std::vector<std::int32_t> types;
  for (int i = 0; i < buffer.count(); ++i) types.push_back(buffer.slot(i)->type);
  return types;
}

// One stored value into its slot by the slot's type; 0 after the reason.
int copyValue(HEngineSession& session, HStorage& storage, HFetchBuffer& buffer, HBindSlot& slot,
              std::uint32_t element) {
  if (slot.type == kTypeBlob || slot.type == kTypeText) {
    // For long values the slot's data holds the number of one of the buffer's memory streams, not
    // the value itself. A slot without data asks for number -1.
    const std::int32_t number = slot.data ? *static_cast<const std::int32_t*>(slot.data) : -1;
    HMemoryStream* stream = buffer.longBuffer(number);
    if (!stream) {
      session.say("Blob ID %X is invalid\n", "Неправильный Blob ID %X\n", number);
      return 0;
    }
    if (readLong(storage, *stream, element) == 0) return 0;
    slot.length = stream->size();
    return 1;
  }
  HLockedElement value(*storage.alloc, element);
  if (!value || !slot.data) return 0;
  const int size = value.size();
  switch (slot.type) {
    case kTypeVarchar: {
      const char* text = reinterpret_cast<const char*>(value.bytes());
      // The search for the NUL stops at the element's end, so a text stored without one is not
      // read past its bytes. For "abc" needed is 4: a capacity of 4 takes it, 3 is refused, and
      // the slot's length becomes 4, counting the NUL.
      const std::size_t needed = strnlen(text, static_cast<std::size_t>(size)) + 1;
      // The longest storable text with its NUL fills the advertised size
      // exactly, so a text that fits the buffer with its NUL is copied.
      if (needed > static_cast<std::size_t>(slot.capacity)) {
        session.say("String is too long\n", "Строка слишком длинная\n");
        return 0;
      }
      std::memcpy(slot.data, text, needed - 1);
      static_cast<char*>(slot.data)[needed - 1] = '\0';
      slot.length = static_cast<std::int32_t>(needed);
      return 1;
    }
    case kTypeInteger: {
      if (size < 4) return 0;
      const auto v = static_cast<std::int32_t>(wordAt(value.bytes(), 0));
      std::memcpy(slot.data, &v, sizeof v);
      return 1;
    }
    case kTypeReal: {
      double v = 0;
      // readReal takes the element's number rather than its bytes, so the lock held here is given
      // up before the call.
      value.release();
      if (!readReal(storage, element, v)) return 0;
      std::memcpy(slot.data, &v, sizeof v);
      return 1;
    }
    case kTypeDate:
      if (size < 12) return 0;
      // A slot that came without a type holds plain bytes, no date-time to
      // assign to: the value is made in place, which over a caller's own
      // date-time (nothing to destroy) is a plain replacement.
      new (slot.data) HDateTime(HDateTime::load(value.bytes() + 4));
      return 1;
    case kTypeRaw: {
      // The first word is the byte count and the data follows it, so a 10-byte element may claim
      // at most 6 bytes. An element too short for the count gets the largest unsigned value, which
      // one of the two checks below turns down before anything is copied.
      const std::uint32_t n = size >= 4 ? wordAt(value.bytes(), 0) : 0xFFFFFFFFu;
      if (n > static_cast<std::uint32_t>(size - 4)) return 0;
      if (n > static_cast<std::uint32_t>(slot.capacity < 0 ? 0 : slot.capacity)) {
        session.say("Raw data is too long\n", "Данные слишком велики\n");
        return 0;
      }
      std::memcpy(slot.data, value.bytes() + 4, n);
      slot.length = static_cast<std::int32_t>(n);
      return 1;
    }
    default: session.say("Unsupported option\n", "Неподдерживаемая опция\n"); return 0;
  }
}

}  // namespace

int checkFetchBuffer(HEngineSession& session, HFetchBuffer& buffer, const HStatementDescription& description) {
  if (static_cast<int>(description.selectItems.size()) != buffer.count()) {
    session.say("Buffer size is not the same as cursor\n", "Размер буфера не соответствует курсору\n");
    return 0;
  }
  for (const HQueryColumn* item : description.selectItems) {
    HBindSlot* slot = buffer.slot(item->outputPosition);
    if (!slot) {
      session.say("Unsufficient buffer size\n", "Маленький размер буфера\n");
      return 0;
    }
    // A slot without a type takes the item's type and so passes the next check. This must happen
    // before the query is stored, because the slot types decide how the snapshot's values are
    // written and later copied out.
    if (slot->type == 0) slot->type = item->type;
    if (slot->type != item->type) {
      session.say("Type of buffer is not the same of the table\n",
                  "Тип данных в буфере не соответствует типу столбца\n");
      return 0;
    }
  }
  return 1;
}

HQueryPlan* compileSelect(HEngineSession& session, HFetchBuffer* buffer, const char* text, const HBindList* binds) {
  const HStatementTreeCache::Lease tree = session.statementTrees().parse(session, text);
  if (!tree) return nullptr;
  HStatementDescription description;
  // The order matters: the clauses are compiled against the resolved sources, and the buffer can
  // be compared only once the select items are known. The first step that returns 0 stops the
  // rest.
  if (resolveQuerySources(session, description, *tree, binds) == 0 ||
      compileSelectClauses(session, description, *tree, binds) == 0 || checkSelectRules(session, description) == 0 ||
      (buffer && checkFetchBuffer(session, *buffer, description) == 0))
    return nullptr;
  // Held by a unique_ptr until the plan is open, so each early return below deletes it.
  std::unique_ptr<HQueryPlan> plan(buildQueryPipeline(session, description, binds));
  HRelationManager* db = session.relationManager();
  if (!plan || !db) return nullptr;
  // A locking read marks its rows for the session that runs it; without a
  // session to run it for it takes no row.
  if (plan->forUpdate != 0 && buffer && buffer->session) lockRowsForSession(*plan, *db, *buffer->session);
  if (plan->root->open(db->storage, plan->parameters) == 0) return nullptr;
  return plan.release();
}

int runQuery(HEngineSession& session, HFetchBuffer* buffer, const char* text, const HBindList* binds) {
  HRelationManager* db = session.relationManager();
  if (!db || !db->isOpen() || !buffer) return 0;
  session.clearMessages();
  // A failed compile passes null on, which storeQueryResult answers with 0, so both kinds of
  // failure reach the same handling below.
  const int ok = storeQueryResult(session, *buffer, compileSelect(session, buffer, text, binds));
  if (ok == 0) session.settleErrorCode();
  session.dropIfAbandoned();
  return ok;
}

int storeQueryResult(HEngineSession& session, HFetchBuffer& buffer, HQueryPlan* plan) {
  // Ownership is taken before the checks, so the plan is deleted even when they turn the call
  // down.
  std::unique_ptr<HQueryPlan> owned(plan);
  HRelationManager* db = session.relationManager();
  if (!plan || !db || !db->isOpen() || !buffer.session) return 0;
  HValueArray types(buffer.count(), 10);
  for (int i = 0; i < buffer.count(); ++i) types.addValue(buffer.slot(i)->type);
  int ok = db->addSnapshot(buffer.snapshot, *buffer.session, types);
  // The snapshot row must exist before the plan runs, since materialiseResult writes the first
  // page and the row count into it.
  if (ok != 0) ok = materialiseResult(session, buffer, *plan);
  // Closing releases the plan's sort lists and index keys.
  if (db->isOpen()) plan->root->close(db->storage);
  // The file is tested again because it may have been given up while a failed locking read was
  // undone. The snapshot can also be empty here, when adding its row was what failed.
  if (ok == 0 && db->isOpen() && !buffer.snapshot.isEmpty()) db->dropSnapshot(buffer.snapshot);
  if (ok == 0) buffer.snapshot.clear();
  return ok;
}

int materialiseResult(HEngineSession& session, HFetchBuffer& buffer, HQueryPlan& plan) {
  HRelationManager* db = session.relationManager();
  if (!db || !db->isOpen() || buffer.snapshot.isEmpty() || !buffer.session) return 0;
  HStorage& storage = db->storage;
  HLockedElement snapshot(*storage.alloc, buffer.snapshot.element);
  if (!snapshot) return 0;
  // Taken before the plan reads its first row, so that a failed FOR UPDATE can be rolled back to
  // this point without touching the session's earlier operations.
  const std::int32_t start = buffer.session->operationCounter;
  const std::vector<std::int32_t> types = slotTypes(buffer);
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  int ok = materialiseRows(storage, first, count, *plan.root, buffer.session, types, plan.forUpdate);
  // The rows are complete but still unattached; these two writes link the page list and its row
  // count to the snapshot row.
  if (ok != 0)
    ok = setRecordWord(storage, buffer.snapshot.element, cc::kSnapshotItems + 1, first) != 0 &&
         setRecordInteger(storage, buffer.snapshot.element, cc::kSnapshotCount, static_cast<std::int32_t>(count)) != 0;
  if (ok != 0) {
    // Fetching starts at word 2 of the first page: word 1 holds the link to the next page and the
    // row elements follow it.
    buffer.rowsFetched = 0;
    buffer.totalRows = static_cast<std::int32_t>(count);
    buffer.currentPage = first;
    buffer.position = 2;
    return 1;
  }
  // An error code set during the run is more specific and is kept; the root's status only fills in
  // when there is none.
  if (session.errorCode() == 0) session.setErrorCode(plan.root->status);
  // Rows stored before the failure are freed here, and the link in the snapshot row is zeroed so
  // that it does not point at freed pages when the snapshot is dropped.
  if (first != 0) {
    const std::span<const std::int32_t> rowTypes(types);
    freePageList(storage, first, &rowTypes);
    setRecordWord(storage, buffer.snapshot.element, cc::kSnapshotItems + 1, 0);
  }
  // The rows locked so far go with the statement; a failed undo gives the
  // file's pages up for the next open to recover.
  snapshot.release();
  if (plan.forUpdate != 0) rollbackStatement(*db, *buffer.session, start);
  return 0;
}

int fetchRow(HEngineSession& session, HFetchBuffer& buffer, int& endOfData) {
  endOfData = 0;
  HRelationManager* db = session.relationManager();
  if (!db || !db->isOpen()) return 0;
  // A closed or failed query has no rows to hand out.
  if (buffer.snapshot.isEmpty() || buffer.currentPage == 0) {
    session.say("Unable to fetch record\n", "Невозможно извлечь запись\n");
    if (session.errorCode() == 0) session.setErrorCode(kErrorFailed);
    return 0;
  }
  // The end is decided by the counts, not by the page links, so the link of the last page is not
  // followed when that page is exactly full.
  if (buffer.rowsFetched >= buffer.totalRows) {
    endOfData = 1;
    return 1;
  }
  HStorage& storage = db->storage;
  const int w = storage.wordsPerPage;
  // Page and position are advanced in local copies and written back only after the whole row has
  // been copied. That is what lets a failed call be repeated for the same row, though some slots
  // may already have been overwritten.
  std::uint32_t page = buffer.currentPage;
  std::int32_t position = buffer.position;
  // With 512 words to a page, positions 2 to 511 hold 510 rows; at position 512 the next page's
  // number is read from word 1 and the position goes back to 2.
  if (position >= w) {
    HLockedPage current(*storage.alloc, page);
    if (!current) return 0;
    page = wordAt(current.bytes(), 1);
    position = 2;
  }
  int ok = 0;
  {
    HLockedPage p(*storage.alloc, page);
    const std::uint32_t row = p ? wordAt(p.bytes(), position) : 0;
    HLockedElement record(*storage.alloc, row);
    // The record must have room for its header and one word per slot before the words are read:
    // three slots need 12 bytes after the header.
    ok = record && record.size() >= kRecordHeaderBytes + 4 * buffer.count();
    if (ok) {
      // The two header words identify the source row, and the caller gets them as the row's ID.
      buffer.rowId.element = wordAt(record.bytes(), 0);
      buffer.rowId.rowNumber = static_cast<std::int32_t>(wordAt(record.bytes(), 1));
    }
    for (int i = 0; ok && i < buffer.count(); ++i) {
      HBindSlot& slot = *buffer.slot(i);
      // Value words follow the two header words, so slot 0 reads word 2. A zero word is NULL, and
      // the slot's data is then left as it was.
      const std::uint32_t value = wordAt(record.bytes(), i + 2);
      if (value == 0) {
        slot.isNull = 1;
        slot.length = 0;
        continue;
      }
      slot.isNull = 0;
      ok = copyValue(session, storage, buffer, slot, value);
    }
  }
  if (ok == 0) {
    session.say("Unable to fetch record\n", "Невозможно извлечь запись\n");
    if (session.errorCode() == 0) session.setErrorCode(kErrorFailed);
    return 0;
  }
  buffer.currentPage = page;
  buffer.position = position + 1;
  ++buffer.rowsFetched;
  return 1;
}

void closeQuery(HEngineSession& session, HFetchBuffer& buffer) {
  HRelationManager* db = session.relationManager();
  if (db && db->isOpen() && !buffer.snapshot.isEmpty()) db->dropSnapshot(buffer.snapshot);
  // The buffer is emptied even when the file is no longer open and nothing could be dropped, so
  // later fetches are refused.
  buffer.snapshot.clear();
  buffer.currentPage = 0;
  buffer.rowsFetched = 0;
  buffer.totalRows = 0;
}
