/*
 * Keeps a session's undo log and replays it to end a transaction. appendLogRecord hands out a
 * cleared record and nextLogRecord, called once the operation is logged, moves the session past
 * it; walkLog later applies the records through applyEntry, forwards for a commit and backwards
 * for a rollback. The session's logPage, position and operationCounter describe the next free
 * entry and must move together. Savepoints form a second page list that pairs a name with a
 * counter value, the target a rollback walks back to. recoverDatabase rebuilds those three fields
 * from the log pages and then takes the same rollback path.
 */
#include "dbengine/storage/transactions.h"

#include <cstring>
#include <string>
#include <vector>

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/catalogLookups.h"
#include "dbengine/storage/catalogRows.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/engineErrors.h"
#include "dbengine/storage/integrityConstraints.h"
#include "dbengine/storage/pageLists.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/rowStamps.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/text/HTextSink.h"

using dataFile::setWordAt;
using dataFile::wordAt;

namespace cc = catalogColumn;

// Works on the session's current log page: word 0 links to the previous page, word 1 to the next,
// and the entries start at word 2. With 256 words a page has 254 entries, at positions 0 to 253.
std::uint32_t appendLogRecord(HStorage& storage, HSessionRecord& session) {
  if (storage.alloc == nullptr) return 0;
  HAllocManager& a = *storage.alloc;
  const int w = storage.wordsPerPage;
  HLockedPage page(a, session.logPage);
  if (!page) return 0;
  // A record never sits in the last entry of a page without a successor,
  // so that advancing past it always finds the next page.
  if (session.position == w - 3 && wordAt(page.bytes(), 1) == 0) {
    // The two pages are linked both ways because a rollback goes back through word 0 and a commit
    // goes forward through word 1.
    const std::uint32_t next = a.newPage();
    if (next == 0) return 0;
    HLockedPage fresh(a, next);
    if (!fresh) {
      a.freePage(next);
      return 0;
    }
    // The entries of a new page must read as 0, since a nonzero entry is taken below for the
    // number of an existing record.
    std::memset(fresh.bytes(), 0, static_cast<std::size_t>(4 * w));
    setWordAt(fresh.bytes(), 0, session.logPage);
    setWordAt(page.bytes(), 1, next);
    if (!fresh.markDirty() || !page.markDirty()) return 0;
  }
  const int entry = 2 + session.position;
  std::uint32_t record = wordAt(page.bytes(), entry);
  // A nonzero entry is left from an operation that took a record but did not advance; its element
  // is wiped and used again.
  if (record == 0) {
    record = a.alloc(kUndoRecordBytes);
    if (record == 0) return 0;
    setWordAt(page.bytes(), entry, record);
    if (!page.markDirty()) return 0;
  }
  HLockedElement undo(a, record);
  if (!undo || undo.size() < kUndoRecordBytes) return 0;
  std::memset(undo.bytes(), 0, kUndoRecordBytes);
  // Read back as -1, this means no row; a 0 would pass the tests in commitAction and
  // rollbackAction as a row number.
  setWordAt(undo.bytes(), kUndoOldRow, 0xFFFFFFFFu);
  setWordAt(undo.bytes(), kUndoNewRow, 0xFFFFFFFFu);
  setWordAt(undo.bytes(), kUndoLockedRow, 0xFFFFFFFFu);
  return undo.markDirty() ? record : 0;
}

// Expects appendLogRecord to have filled the current entry and, at the last position, to have
// linked the next page. With 256 words, position 253 is followed by position 0 of that page, while
// the counter keeps rising across pages.
void nextLogRecord(HStorage& storage, HSessionRecord& session) {
  ++session.operationCounter;
  if (session.position == storage.wordsPerPage - 3) {
    std::uint32_t next = 0;
    {
      HLockedPage page(*storage.alloc, session.logPage);
      if (page) next = wordAt(page.bytes(), 1);
    }
    session.logPage = next;
    session.position = 0;
  } else {
    ++session.position;
  }
}

namespace {

bool setStatus(HRelationManager& db, const HSessionRecord& session, std::int32_t status) {
  return setRecordInteger(db.storage, session.sessionRow, cc::kSessionStatus, status) != 0;
}

bool rowElementOf(HRelationManager& db, std::uint32_t table, std::int32_t row, std::uint32_t& element) {
  const std::uint32_t relation = db.relationOf(table);
  return relation != 0 && getRow(db.storage, relation, row, element) != 0;
}

// Unless kStampOld is set, the low 27 bits of the stamp are cleared together with the lock bit;
// with it they are kept.
bool unlockRow(HRelationManager& db, std::uint32_t table, std::int32_t row) {
  std::uint32_t element = 0;
  std::uint32_t stamp = 0;
  if (!rowElementOf(db, table, row, element) || recordWord(db.storage, element, 0, stamp) == 0) return false;
  if ((stamp & kStampOld) == 0) stamp &= ~0x07FFFFFFu;
  stamp &= ~kStampLocked;
  return setRecordWord(db.storage, element, 0, stamp) != 0;
}

// Takes a row out of its table for good: its keys out of every index, its
// references released, the row and its values deleted.
bool removeForGood(HRelationManager& db, const HSessionRecord& session, std::uint32_t table, std::int32_t row,
                   std::uint32_t references, int countChange) {
  std::vector<std::int32_t> types;
  // The index entries and references are dealt with while the row still exists; removing the row
  // first would leave keys that point at nothing.
  if (updateIndexes(db, session, table, row, 0) == 0) return false;
  if (references != 0 && updateReferences(db, session, references, 0, {}, 0, countChange) == 0) return false;
  return loadTableColumnTypes(db, table, types) != 0 && removeRow(db.storage, table, row, types) != 0;
}

// A record may name a new, a locked and an old row, -1 standing for none. The new row gets a
// committed stamp, the locked one is released, and the old one is removed because no rollback can
// need it any more.
bool commitAction(HRelationManager& db, const HSessionRecord& session, const std::uint32_t* u) {
  const std::uint32_t table = u[kUndoTable];
  const auto oldRow = static_cast<std::int32_t>(u[kUndoOldRow]);
  const auto newRow = static_cast<std::int32_t>(u[kUndoNewRow]);
  const auto lockedRow = static_cast<std::int32_t>(u[kUndoLockedRow]);
  if (newRow != -1) {
    std::uint32_t element = 0;
    std::uint32_t stamp = 0;
    if (!rowElementOf(db, table, newRow, element) || recordWord(db.storage, element, 0, stamp) == 0 ||
        setRecordWord(db.storage, element, 0, committedStamp(stamp)) == 0)
      return false;
    std::uint32_t references = u[kUndoNewReferences];
    if (references != 0 && updateReferences(db, session, references, 0, {}, 0, 0) == 0) return false;
  }
  if (lockedRow != -1 && !unlockRow(db, table, lockedRow)) return false;
  if (oldRow != -1 && !removeForGood(db, session, table, oldRow, u[kUndoOldReferences], 0)) return false;
  return true;
}

// The mirror of commitAction: the old row is restored and the new one removed. The count change
// passed on is +1 for the old row's references and -1 for the new row's, where a commit passes 0
// for both.
bool rollbackAction(HRelationManager& db, const HSessionRecord& session, const std::uint32_t* u) {
  const std::uint32_t table = u[kUndoTable];
  const auto oldRow = static_cast<std::int32_t>(u[kUndoOldRow]);
  const auto newRow = static_cast<std::int32_t>(u[kUndoNewRow]);
  const auto lockedRow = static_cast<std::int32_t>(u[kUndoLockedRow]);
  if (oldRow != -1 && newRow != -1) {
    std::uint32_t oldElement = 0;
    std::uint32_t newElement = 0;
    std::uint32_t stamp = 0;
    if (!rowElementOf(db, table, oldRow, oldElement) || !rowElementOf(db, table, newRow, newElement) ||
        recordWord(db.storage, oldElement, 0, stamp) == 0)
      return false;
    // For a linked old row, word 1 of the new row's record is handed back and zeroed there. This
    // must come before the new row is removed below, which would take the word with it.
    if ((stamp & kStampLinked) != 0) {
      std::uint32_t link = 0;
      if (recordWord(db.storage, newElement, 1, link) == 0 ||
          setRecordWord(db.storage, oldElement, 0, stamp & ~kStampLinked) == 0 ||
          setRecordWord(db.storage, oldElement, 1, link) == 0 || setRecordWord(db.storage, newElement, 1, 0) == 0)
        return false;
    }
  }
  if (oldRow != -1) {
    std::uint32_t element = 0;
    std::uint32_t stamp = 0;
    if (!rowElementOf(db, table, oldRow, element) || recordWord(db.storage, element, 0, stamp) == 0) return false;
    // If the stamp saved before the operation carried kStampNew, its bits come back without
    // kStampPinned and kStampLinked; otherwise the committed form of the present stamp stands
    // alone.
    const std::uint32_t before = u[kUndoOldStamp];
    const std::uint32_t restored =
        ((before & kStampNew) != 0 ? before & ~(kStampPinned | kStampLinked) : 0) | committedStamp(stamp);
    if (setRecordWord(db.storage, element, 0, restored) == 0) return false;
    std::uint32_t references = u[kUndoOldReferences];
    if (references != 0 && updateReferences(db, session, references, 0, {}, 0, 1) == 0) return false;
  }
  if (newRow != -1 && !removeForGood(db, session, table, newRow, u[kUndoNewReferences], -1)) return false;
  if (lockedRow != -1 && !unlockRow(db, table, lockedRow)) return false;
  return true;
}

// Applies one log entry's action and frees its record; false when the
// action failed.
bool applyEntry(HRelationManager& db, const HSessionRecord& session, int commit, std::uint32_t page, int entry) {
  HAllocManager& a = *db.storage.alloc;
  std::uint32_t record = 0;
  {
    HLockedPage p(a, page);
    if (!p) return false;
    record = wordAt(p.bytes(), entry);
  }
  // Recovery also visits entries that were not in use, so an empty one counts as success.
  if (record == 0) return true;
  // The seven words are copied out so that the record is not locked while the action changes rows
  // and indexes.
  std::uint32_t u[7];
  {
    HLockedElement e(a, record);
    if (!e || e.size() < kUndoRecordBytes) return false;
    for (int k = 0; k < 7; ++k) u[k] = wordAt(e.bytes(), k);
  }
  // A record that names no table was taken for an operation that failed.
  if (u[kUndoTable] != 0 && !(commit != 0 ? commitAction(db, session, u) : rollbackAction(db, session, u)))
    return false;
  // The reference lists belong to the undo record and are needed until the action has run. After a
  // failed action nothing is freed and the entry stays in the log.
  if (u[kUndoOldReferences] != 0) a.free(u[kUndoOldReferences]);
  if (u[kUndoNewReferences] != 0) a.free(u[kUndoNewReferences]);
  a.free(record);
  HLockedPage p(a, page);
  if (!p) return false;
  // Log pages are used again, so a number left here would make appendLogRecord write into a freed
  // element.
  setWordAt(p.bytes(), entry, 0);
  return p.markDirty();
}

// The page number is passed by value, so a caller may give one variable as both page and link to
// step along a list.
bool pageLink(HStorage& storage, std::uint32_t page, int word, std::uint32_t& link) {
  HLockedPage p(*storage.alloc, page);
  if (!p) return false;
  link = wordAt(p.bytes(), word);
  return true;
}

// Collects the numbers so that callers can go through a list backwards. The limit of 0x100000
// (1,048,576) pages ends the walk on a list that loops. An empty result means a start of 0 or a
// page that could not be read.
std::vector<std::uint32_t> listPages(HStorage& storage, std::uint32_t first) {
  std::vector<std::uint32_t> pages;
  for (std::uint32_t page = first; page != 0 && pages.size() < 0x100000;) {
    pages.push_back(page);
    if (!pageLink(storage, page, 1, page)) return {};
  }
  return pages;
}

// A savepoint is an element of two words, the numbers of its name and counter elements; both are
// read before the element that holds them is freed.
void freeSavepoint(HStorage& storage, std::uint32_t element) {
  std::uint32_t name = 0;
  std::uint32_t counter = 0;
  recordWord(storage, element, 0, name);
  recordWord(storage, element, 1, counter);
  if (name != 0) storage.alloc->free(name);
  if (counter != 0) storage.alloc->free(counter);
  storage.alloc->free(element);
}

enum class SavepointRemoval { kFromTarget, kAboveTarget };

// Deletes the newest savepoints: those at or past the target counter back
// to and including the given one, or every one past the target.
bool removeSavepoints(HRelationManager& db, const HSessionRecord& session, std::int32_t target, std::uint32_t savepoint,
                      SavepointRemoval mode) {
  HStorage& storage = db.storage;
  std::uint32_t list = 0;
  if (recordValue(storage, session.sessionRow, cc::kSessionSavepoints, list) == 0 || list == 0) return false;
  std::vector<std::uint32_t> pages = listPages(storage, list);
  if (pages.empty()) return false;
  for (auto p = pages.rbegin(); p != pages.rend(); ++p) {
    HLockedPage page(*storage.alloc, *p);
    if (!page) return false;
    for (int k = storage.wordsPerPage - 1; k >= 2; --k) {
      const std::uint32_t element = wordAt(page.bytes(), k);
      if (element == 0) continue;
      std::uint32_t counterElement = 0;
      std::uint32_t counter = 0;
      if (recordWord(storage, element, 1, counterElement) == 0 || recordWord(storage, counterElement, 0, counter) == 0)
        return false;
      const auto c = static_cast<std::int32_t>(counter);
      // Say B and then C were set at counter 5 and the rollback goes to B: C is removed because 5
      // >= 5, then B itself, and the walk stops, so an older savepoint at 5 stays. With
      // kAboveTarget and target 5, one at 5 stays and one at 6 goes.
      const bool remove = mode == SavepointRemoval::kFromTarget ? c >= target : c > target;
      if (remove || element == savepoint) {
        freeSavepoint(storage, element);
        setWordAt(page.bytes(), k, 0);
        if (!page.markDirty()) return false;
      }
      // A savepoint of 0 matches no entry, as empty ones are skipped above, and the counter alone
      // then decides.
      if (element == savepoint) return true;
    }
  }
  return true;
}

// Once a transaction end failed midway the pages hold a half-applied state
// that must never reach the disk: the page store is dropped without a
// commit, and the next open undoes the transaction from its log.
int abandon(HRelationManager& db) {
  db.storage.attach(nullptr);
  db.catalogRows.forgetAll();
  return 0;
}

int walkLog(HRelationManager& db, HSessionRecord& session, int commit, std::int32_t target, std::uint32_t savepoint,
            SavepointRemoval removal) {
  // A closed database or a session without a slot is turned away before anything changes. From the
  // status change on, a failing step goes through abandon.
  if (!db.isOpen() || session.slot < 0) return 0;
  HStorage& storage = db.storage;
  const int w = storage.wordsPerPage;
  if (!setStatus(db, session, commit != 0 ? kStatusCommitting : kStatusRollingBack)) return abandon(db);
  if (commit != 0) {
    target = 0;
    // A commit takes the oldest entry first, starting from the first log page, whose number the
    // session row keeps.
    std::uint32_t page = 0;
    if (recordValue(storage, session.sessionRow, cc::kSessionTransactions, page) == 0) return abandon(db);
    int entry = 0;
    while (session.operationCounter > target) {
      if (!applyEntry(db, session, 1, page, 2 + entry)) return abandon(db);
      --session.operationCounter;
      if (entry == w - 3) {
        if (!pageLink(storage, page, 1, page)) return abandon(db);
        entry = 0;
      } else {
        ++entry;
      }
    }
    // The emptied pages stay chained, and the next transaction fills them again from the first
    // one.
    if (recordValue(storage, session.sessionRow, cc::kSessionTransactions, session.logPage) == 0) return abandon(db);
    session.position = 0;
    session.operationCounter = 0;
  } else {
    while (session.operationCounter > target) {
      // The position names the next free entry, so it steps back before it is used. From 0 it goes
      // to the last entry of the previous page, 253 with 256 words.
      if (session.position == 0) {
        std::uint32_t previous = 0;
        if (!pageLink(storage, session.logPage, 0, previous) || previous == 0) return abandon(db);
        session.logPage = previous;
        session.position = w - 3;
      } else {
        --session.position;
      }
      if (!applyEntry(db, session, 0, session.logPage, 2 + session.position)) return abandon(db);
      --session.operationCounter;
    }
  }
  if (!removeSavepoints(db, session, target, savepoint, removal)) return abandon(db);
  if (!setStatus(db, session, 0)) return abandon(db);
  // The flush follows the cleared status so that both go out with the committed changes. A
  // rollback does not flush here.
  if (commit != 0 && storage.flush() == 0) return abandon(db);
  return 1;
}

}  // namespace

int endTransaction(HRelationManager& db, HSessionRecord& session, int commit, std::int32_t target,
                   std::uint32_t savepoint) {
  return walkLog(db, session, commit, target, savepoint, SavepointRemoval::kFromTarget);
}

int rollbackStatement(HRelationManager& db, HSessionRecord& session, std::int32_t start) {
  return walkLog(db, session, 0, start, 0, SavepointRemoval::kAboveTarget);
}

int executeSavepoint(HRelationManager& db, HSessionRecord& session, const char* name) {
  if (!db.isOpen() || session.slot < 0 || name == nullptr) return 0;
  HStorage& storage = db.storage;
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  std::uint32_t list = 0;
  if (recordValue(storage, session.sessionRow, cc::kSessionSavepoints, list) == 0 || list == 0) return 0;
  // A 0 carries through this chain, so one test covers the three allocations and the cleanup frees
  // what was made. After a successful append the list owns all three. An empty name fails here,
  // because storeText gives 0 for it.
  const std::uint32_t nameElement = storeText(storage, upper.c_str());
  const std::uint32_t counterElement = nameElement != 0 ? storeInteger(storage, session.operationCounter) : 0;
  const std::uint32_t element = counterElement != 0 ? storage.alloc->alloc(8) : 0;
  if (element != 0 && setRecordWord(storage, element, 0, nameElement) != 0 &&
      setRecordWord(storage, element, 1, counterElement) != 0 && appendToPageList(storage, list, element) != 0)
    return 1;
  if (element != 0) storage.alloc->free(element);
  if (counterElement != 0) storage.alloc->free(counterElement);
  if (nameElement != 0) storage.alloc->free(nameElement);
  return 0;
}

int findSavepoint(HRelationManager& db, HSessionRecord& session, const char* name, std::int32_t& counter,
                  std::uint32_t& element) {
  counter = 0;
  element = 0;
  if (!db.isOpen() || session.slot < 0) return 0;
  HStorage& storage = db.storage;
  std::uint32_t list = 0;
  if (recordValue(storage, session.sessionRow, cc::kSessionSavepoints, list) == 0 || list == 0) return 0;
  const std::vector<std::uint32_t> pages = listPages(storage, list);
  // The newest entry comes first, so a name used twice finds its latest savepoint. The entries are
  // copied to keep the page unlocked while names are compared.
  for (auto p = pages.rbegin(); p != pages.rend(); ++p) {
    std::vector<std::uint32_t> entries;
    {
      HLockedPage page(*storage.alloc, *p);
      if (!page) return 0;
      for (int k = storage.wordsPerPage - 1; k >= 2; --k) entries.push_back(wordAt(page.bytes(), k));
    }
    for (std::uint32_t entry : entries) {
      if (entry == 0) continue;
      std::uint32_t nameElement = 0;
      std::uint32_t counterElement = 0;
      std::uint32_t value = 0;
      int c = 1;
      if (recordWord(storage, entry, 0, nameElement) == 0 || compareTextWith(storage, nameElement, name, c) == 0)
        return 0;
      if (c != 0) continue;
      if (recordWord(storage, entry, 1, counterElement) == 0 || recordWord(storage, counterElement, 0, value) == 0)
        return 0;
      counter = static_cast<std::int32_t>(value);
      element = entry;
      return 1;
    }
  }
  return 0;
}

int endRootTransaction(HRelationManager& db, HSessionRecord& root, int success, const char* message) {
  if (success == 0) {
    endTransaction(db, root, 0, 0, 0);
    return 0;
  }
  if (endTransaction(db, root, 1, 0, 0) == 0) return 0;
  // Written after the commit, so that success is not announced for work that could still fail.
  if (message != nullptr) db.storage.messages->write(message);
  return 1;
}

int rollbackToSavepoint(HRelationManager& db, HSessionRecord& session, const char* name) {
  // A null name becomes the empty one, which executeSavepoint cannot have stored, and ends in the
  // message below.
  std::string upper(name != nullptr ? name : "");
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  std::int32_t counter = 0;
  std::uint32_t element = 0;
  if (findSavepoint(db, session, upper.c_str(), counter, element) == 0) {
    return engineError(*db.storage.messages, db.errorCode, kErrorValueRefused, "Savepoint %s not found\n",
                       "Точка %s не найдена\n", upper.c_str());
  }
  // The savepoint itself is deleted too, so a second rollback to the same name finds an older one
  // or none.
  return endTransaction(db, session, 0, counter, element);
}

int recoverDatabase(HRelationManager& db) {
  if (!db.isOpen()) return 0;
  const std::uint32_t state = db.state();
  if (state == 0) return 1;
  bool ok = state == 1;
  HStorage& storage = db.storage;
  const int w = storage.wordsPerPage;
  // The rows are collected first because removeSession changes the relation the iterator runs
  // over.
  std::vector<HSessionRecord> sessions;
  if (ok) {
    HRelationIterator it;
    int more = firstRow(storage, db.systemRelationOf(kDbSessions), it);
    while (more != 0 && it.atEnd(w) == 0) {
      HSessionRecord session;
      session.slot = it.rowNumber(w);
      session.sessionRow = it.current();
      sessions.push_back(session);
      more = nextRow(storage, it);
    }
    ok = more != 0;
  }
  for (HSessionRecord& session : sessions) {
    if (!ok) break;
    std::int32_t status = 0;
    std::uint32_t log = 0;
    // With either low status bit set, a commit or rollback was under way and the log may be half
    // applied, so it is not walked again.
    ok = recordInteger(storage, session.sessionRow, cc::kSessionStatus, status) != 0 && (status & 3) == 0 &&
         recordValue(storage, session.sessionRow, cc::kSessionTransactions, log) != 0;
    const std::vector<std::uint32_t> pages = ok ? listPages(storage, log) : std::vector<std::uint32_t>();
    ok = ok && !pages.empty();
    if (!ok) break;
    // Counted so that the rollback to 0 visits every entry of every page.
    session.logPage = pages.back();
    session.position = w - 3;
    // With 256 words and 3 pages this is 253 + 254 * 2 = 761: two full pages and positions 0 to
    // 252 of the last. Its final position holds no record, as appendLogRecord links a further page
    // before using it.
    session.operationCounter = (w - 3) + (w - 2) * static_cast<std::int32_t>(pages.size() - 1);
    ok = endTransaction(db, session, 0, 0, 0) != 0 && db.removeSession(session) != 0;
  }
  if (ok) ok = db.dropAllSnapshots() != 0;
  if (!ok)
    engineMessage(*storage.messages, "Unable to recover database from crash\n",
                  "Невозможно восстановить базу после сбоя\n");
  return ok ? 1 : 0;
}
