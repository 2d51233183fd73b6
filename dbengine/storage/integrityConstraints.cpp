/*
 * Keeps unique and foreign keys true while rows change. A referenced row holds the number of its
 * references in its link word; while sessions have work open on it, the link leads instead to a
 * page chain with that count and the pins by session slot. updateReferences pins the target of
 * each foreign key through checkForeignKeys and notes it in a record, from which the same function
 * later releases the pins. checkReferencingRows and checkReferencedUpdate read count and pins
 * before a row goes or changes. The checks over existing rows work without pins and write the
 * counts directly.
 */
#include "dbengine/storage/integrityConstraints.h"

#include <cstring>

#include "dbengine/storage/HIndexCursor.h"
#include "dbengine/storage/HKeyValues.h"
#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/catalogRows.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/engineErrors.h"
#include "dbengine/storage/orderedIndexes.h"
#include "dbengine/storage/pageLists.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/rowStamps.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/text/HTextSink.h"

using dataFile::setWordAt;
using dataFile::wordAt;

namespace {

// A stamp with none of these marks is committed. With one of them, the slot in the stamp tells
// whose open work the row is.
constexpr std::uint32_t kMarks = kStampNew | kStampOld | kStampLocked;

std::string indexName(HRelationManager& db, const HIndexDesc& index) {
  std::string name;
  // A failed read leaves the name empty, and the message is still given.
  recordText(db.storage, index.catalogRow, catalogColumn::kIndexName, name);
  return name;
}

// The stamp and link words of a row.
bool rowHeader(HRelationManager& db, std::uint32_t element, std::uint32_t& stamp, std::uint32_t& link) {
  // What the link means depends on the stamp: the first page of a pin chain under kStampPinned,
  // the element of a newer version under kStampLinked, and otherwise the reference count.
  return recordWord(db.storage, element, 0, stamp) != 0 && recordWord(db.storage, element, 1, link) != 0;
}

// The pin entries of a reference chain, read into memory and written back
// page by page; the chain keeps its pages and grows as needed.
struct PinChain {
  // In chain order. Pages are added but not given up here, even when the entries become fewer.
  std::vector<std::uint32_t> pages;
  // The row's reference count, kept in word 2 of the first page.
  std::int32_t count = 0;
  // A session slot and the number of pins that session holds.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;

  // Words 0 to 3 are the previous page, the next page, the reference count and the number of
  // entries, the last two used on the first page only. Entries take two words, so a page of 128
  // words holds 62.
  static int perPage(int w) { return (w - 4) / 2; }

  // Needs a fresh PinChain: the first page is recognised by the page list still being empty.
  bool load(HStorage& storage, std::uint32_t first) {
    std::uint32_t total = 0;
    for (std::uint32_t page = first; page != 0;) {
      // A damaged chain could link back to itself; the limit ends such a walk.
      if (pages.size() > 0x10000) return false;
      HLockedPage p(*storage.alloc, page);
      if (!p) return false;
      if (pages.empty()) {
        count = static_cast<std::int32_t>(wordAt(p.bytes(), 2));
        total = wordAt(p.bytes(), 3);
      }
      pages.push_back(page);
      for (int k = 0; k < perPage(storage.wordsPerPage) && entries.size() < total; ++k)
        entries.emplace_back(wordAt(p.bytes(), 4 + 2 * k), wordAt(p.bytes(), 5 + 2 * k));
      page = wordAt(p.bytes(), 1);
    }
    // Fewer entries than the first page promised means that the chain broke off. A first page of 0
    // fails as well.
    return entries.size() == total && !pages.empty();
  }

  bool store(HStorage& storage) {
    const int per = perPage(storage.wordsPerPage);
    // Even without entries the first page is needed for the count. With 62 entries to a page, 63
    // entries give (63 + 61) / 62 = 2 pages.
    const std::size_t needed = entries.empty() ? 1 : (entries.size() + static_cast<std::size_t>(per) - 1) / per;
    while (pages.size() < needed) {
      const std::uint32_t page = storage.alloc->newPage();
      if (page == 0) return false;
      {
        // The new page is cleared and has its back link before the last page points to it, so the
        // chain cannot lead to an unprepared page.
        HLockedPage fresh(*storage.alloc, page);
        if (!fresh) return false;
        std::memset(fresh.bytes(), 0, static_cast<std::size_t>(4 * storage.wordsPerPage));
        setWordAt(fresh.bytes(), 0, pages.empty() ? 0 : pages.back());
        if (!fresh.markDirty()) return false;
      }
      if (!pages.empty()) {
        HLockedPage last(*storage.alloc, pages.back());
        if (!last) return false;
        setWordAt(last.bytes(), 1, page);
        if (!last.markDirty()) return false;
      }
      pages.push_back(page);
    }
    // Runs on across the pages: with 62 entries to a page, entry 62 is the first of the second
    // page.
    std::size_t e = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      HLockedPage p(*storage.alloc, pages[i]);
      if (!p) return false;
      if (i == 0) {
        setWordAt(p.bytes(), 2, static_cast<std::uint32_t>(count));
        setWordAt(p.bytes(), 3, static_cast<std::uint32_t>(entries.size()));
      }
      for (int k = 0; k < per; ++k, ++e) {
        // Places past the last entry are zeroed, so entries that were dropped do not linger in the
        // pages.
        const bool used = e < entries.size();
        setWordAt(p.bytes(), 4 + 2 * k, used ? entries[e].first : 0);
        setWordAt(p.bytes(), 5 + 2 * k, used ? entries[e].second : 0);
      }
      if (!p.markDirty()) return false;
    }
    return true;
  }
};

// A value element of 0 is NULL. The key (NULL, 5) gives someNull without allNull, but a key of
// NULLs alone sets both, so callers must test allNull first. An empty column list counts as all
// NULL.
bool keyIsNull(HRelationManager& db, std::uint32_t element, HKeyList columns, bool& allNull, bool& someNull) {
  allNull = true;
  someNull = false;
  for (const HColumnDesc& c : columns) {
    std::uint32_t value = 0;
    if (recordValue(db.storage, element, c.position, value) == 0) return false;
    if (value == 0)
      someNull = true;
    else
      allNull = false;
  }
  return true;
}

}  // namespace

// The row must already be stored, since its key is read from there. Each unique index is searched
// for entries with the same key, and the row's own entry is passed over, so the check works
// whether or not the row has been indexed. A storage failure returns 0 without a message from
// here.
int checkUniqueKey(HRelationManager& db, std::uint32_t table, std::int32_t row, const HIndexList& indexes,
                   const HSessionRecord& session) {
  const std::uint32_t relation = db.relationOf(table);
  std::uint32_t element = 0;
  if (relation == 0 || getRow(db.storage, relation, row, element) == 0) return 0;
  for (const auto& index : indexes) {
    if (index->unique == 0) continue;
    const std::uint32_t handle = indexHandleOf(db, index->catalogRow);
    HKeyValues key;
    // The key values stay locked until releaseKeyValues below, which is why the loop ends by break
    // or by its flags and not by a return.
    if (handle == 0 || lockKeyValues(db.storage, element, index->keys(), key) == 0) return 0;
    HIndexCursor cursor(relation, &key, index->keys());
    int ok = indexSeek(db.storage, handle, cursor);
    int result = 1;
    while (ok != 0 && result != 0 && cursor.rowElement != 0) {
      std::uint32_t stamp = 0;
      if (cursor.rowNumber != row) {
        if (recordWord(db.storage, cursor.rowElement, 0, stamp) == 0) {
          ok = 0;
          break;
        }
        // A committed row has none of the marks, whatever its slot bits say.
        const bool own = stampSlot(stamp) == session.slot;
        // A committed row, or one of this session that is not marked old, is a real duplicate. A
        // row this session marked old no longer holds its key. With another session's open row the
        // outcome is undecided, so the error is a lock and not a violation.
        if ((stamp & kMarks) == 0 || (own && (stamp & kStampOld) == 0)) {
          result = engineError(*db.storage.messages, db.errorCode, kErrorUniqueKeyViolated, "Unique key %s violated\n",
                               "Нарушен уникальный ключ %s\n", indexName(db, *index).c_str());
        } else if (!own) {
          result = engineError(*db.storage.messages, db.errorCode, kErrorLocked, "Unique key %s is locked\n",
                               "Нарушен уникальный ключ %s заблокирован\n", indexName(db, *index).c_str());
        }
      }
      if (result != 0) ok = indexNext(db.storage, cursor);
    }
    releaseKeyValues(db.storage, element, index->keys(), key);
    if (ok == 0 || result == 0) return 0;
  }
  return 1;
}

namespace {

// Forgets the cached answers of a system relation's indexes when its keys
// change, whichever way the change ends.
class HCatalogChange {
 public:
  // Forgetting at the start keeps the change from working with earlier answers; forgetting again
  // in the destructor drops those cached while the keys were changing.
  HCatalogChange(HRelationManager& db, std::uint32_t table) : db_(db) {
    // For a table that is not a system relation, relation_ stays -1 and nothing is forgotten.
    for (int r = 0; r < kSystemRelationCount; ++r)
      if (db.systemTableRow(r) == table) relation_ = r;
    forget();
  }
  ~HCatalogChange() { forget(); }
  HCatalogChange(const HCatalogChange&) = delete;
  HCatalogChange& operator=(const HCatalogChange&) = delete;

 private:
  void forget() {
    if (relation_ >= 0) db_.catalogRows.forgetRelation(relation_);
  }
  HRelationManager& db_;
  int relation_ = -1;
};

}  // namespace

// Adds the row's keys to the table's indexes, or removes them when insert is 0. The row must still
// be stored on removal too, because the indexes take the key from it.
int updateIndexes(HRelationManager& db, const HSessionRecord& session, std::uint32_t table, std::int32_t row,
                  int insert) {
  // Declared first, so it is destroyed last and forgets the cached answers on every way out, after
  // the keys taken back on a failed insert.
  const HCatalogChange change(db, table);
  HIndexList indexes;
  const std::uint32_t relation = db.relationOf(table);
  if (relation == 0 || loadTableIndexes(db, table, indexes) == 0) return 0;
  // Runs before the first key is added, so a violation leaves the indexes as they were.
  if (insert != 0 && checkUniqueKey(db, table, row, indexes, session) == 0) return 0;
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    const std::uint32_t handle = indexHandleOf(db, indexes[i]->catalogRow);
    const int ok =
        handle != 0 && (insert != 0 ? indexInsert(db.storage, handle, relation, row, indexes[i]->keys())
                                    : indexRemove(db.storage, handle, relation, row, indexes[i]->keys())) != 0;
    if (ok) continue;
    // An insert takes back the keys it already added, so that the row is
    // in all of the table's indexes or in none.
    if (insert != 0)
      for (std::size_t j = 0; j < i; ++j)
        indexRemove(db.storage, indexHandleOf(db, indexes[j]->catalogRow), relation, row, indexes[j]->keys());
    return 0;
  }
  return 1;
}

// Adds one pin of the session, or takes one away when pin is 0, and applies countChange to the
// reference count. Say an unpinned row has link 3: slot 2 pins it with countChange 1, and the row
// gets a chain with count 4 and the entry (2, 1). Releasing with countChange 0 puts 4 back into
// the link and frees the chain; releasing with -1 puts back 3.
int pinRow(HRelationManager& db, const HSessionRecord& session, std::uint32_t rowElement, int pin, int countChange) {
  HStorage& storage = db.storage;
  std::uint32_t stamp = 0;
  std::uint32_t link = 0;
  if (!rowHeader(db, rowElement, stamp, link)) return 0;
  const auto slot = static_cast<std::uint32_t>(session.slot);
  if ((stamp & kStampPinned) == 0) {
    // An unpinned row has no pin to take away.
    if (pin == 0) return 0;
    PinChain chain;
    // Without the pinned bit the link is still the plain count, which moves into the chain here.
    chain.count = static_cast<std::int32_t>(link) + countChange;
    chain.entries.emplace_back(slot, 1);
    if (!chain.store(storage)) return 0;
    // Link and stamp belong together: only the pinned bit tells a page number from a count.
    return setRecordWord(storage, rowElement, 1, chain.pages[0]) != 0 &&
                   setRecordWord(storage, rowElement, 0, stamp | kStampPinned) != 0
               ? 1
               : 0;
  }
  PinChain chain;
  if (!chain.load(storage, link)) return 0;
  // Stays at the size when the session has no entry yet.
  std::size_t found = chain.entries.size();
  for (std::size_t i = 0; i < chain.entries.size(); ++i)
    if (chain.entries[i].first == slot) found = i;
  if (pin != 0) {
    if (found < chain.entries.size())
      ++chain.entries[found].second;
    else
      chain.entries.emplace_back(slot, 1);
  } else if (found < chain.entries.size() && --chain.entries[found].second == 0) {
    // The last pin of the last session turns the row back into its plain form. The pages are freed
    // only after the row has stopped pointing to them.
    if (chain.entries.size() == 1) {
      const auto count = static_cast<std::uint32_t>(chain.count + countChange);
      if (setRecordWord(storage, rowElement, 1, count) == 0 ||
          setRecordWord(storage, rowElement, 0, stamp & ~kStampPinned) == 0)
        return 0;
      return freePageList(storage, link, nullptr);
    }
    // The order of the entries has no meaning, so the last one fills the gap.
    chain.entries[found] = chain.entries.back();
    chain.entries.pop_back();
  }
  chain.count += countChange;
  return chain.store(storage) ? 1 : 0;
}

// Finds the row that the key refers to, pins it, and hands back its table and row number for
// releaseReference. A result of 1 with table 0 and row -1 means that nothing was pinned: the key
// is all NULL, or no row was found and no reference is being added.
int checkForeignKeys(HRelationManager& db, const HSessionRecord& session, std::uint32_t rowElement,
                     const HForeignKeyDesc& key, int countChange, std::uint32_t& table, std::int32_t& row) {
  table = 0;
  row = -1;
  bool allNull = true;
  bool someNull = false;
  if (!keyIsNull(db, rowElement, key.ownColumns, allNull, someNull)) return 0;
  if (allNull) return 1;
  if (someNull)
    return engineError(*db.storage.messages, db.errorCode, kErrorReferenceViolated,
                       "Foreign key value can not have NULL and NOT NULL values simultaneously\n",
                       "Значение ссылочного ключа не может иметь NULL и NOT NULL значения одновременно\n");
  // The two keys are compared value by value with the referenced key's
  // rules, which only holds when they have the same shape.
  if (key.ownColumns.size() != key.columns.size()) return 0;
  for (std::size_t i = 0; i < key.columns.size(); ++i)
    if (key.ownColumns[i].type != key.columns[i].type) return 0;
  const std::uint32_t relation = db.relationOf(key.referencedTable);
  const std::uint32_t handle = indexHandleOf(db, key.catalogRow);
  HKeyValues values;
  if (relation == 0 || handle == 0 || lockKeyValues(db.storage, rowElement, key.ownColumns, values) == 0) return 0;
  // The values come from the referring row, while the relation and the key rules are those of the
  // referenced table.
  HIndexCursor cursor(relation, &values, key.keys());
  int ok = indexSeek(db.storage, handle, cursor);
  std::uint32_t taken = 0;
  std::int32_t takenRow = -1;
  int result = 1;
  // Takes the first row not marked old. Rows this session marked old are passed over, since a
  // current row with the same key may follow; any mark of another session ends the search with a
  // lock error.
  while (ok != 0 && cursor.rowElement != 0) {
    std::uint32_t stamp = 0;
    if (recordWord(db.storage, cursor.rowElement, 0, stamp) == 0) {
      ok = 0;
      break;
    }
    if ((stamp & kMarks) != 0 && stampSlot(stamp) != session.slot) {
      result = engineError(*db.storage.messages, db.errorCode, kErrorLocked, "Table locked by transaction\n",
                           "Таблица заблокирована транзакцией\n");
      break;
    }
    if ((stamp & kStampOld) == 0) {
      taken = cursor.rowElement;
      takenRow = cursor.rowNumber;
      break;
    }
    ok = indexNext(db.storage, cursor);
  }
  // Released before the outcome is tested, so none of the returns below leaves the key locked.
  releaseKeyValues(db.storage, rowElement, key.ownColumns, values);
  if (ok == 0 || result == 0) return 0;
  if (taken == 0) {
    // Only a new reference must have a target; with a countChange of 0 or less a missing row is
    // accepted.
    if (countChange > 0)
      return engineError(*db.storage.messages, db.errorCode, kErrorReferenceViolated,
                         "Referencial value is not found\n", "Ссылочное значение не найдено\n");
    return 1;
  }
  // The referring row is stored by now, so the search may come upon the row itself when a table
  // refers to itself.
  if (countChange > 0 && taken == rowElement)
    return engineError(*db.storage.messages, db.errorCode, kErrorReferenceViolated,
                       "Record can not be referenced by itself\n", "Запись не может ссылаться на саму себя\n");
  if (pinRow(db, session, taken, 1, countChange) == 0) return 0;
  table = key.referencedTable;
  row = takenRow;
  return 1;
}

int releaseReference(HRelationManager& db, const HSessionRecord& session, int countChange, std::uint32_t table,
                     std::int32_t row) {
  // This pair is what checkForeignKeys leaves for a key that pinned nothing.
  if (table == 0 && row == -1) return 1;
  const std::uint32_t relation = db.relationOf(table);
  std::uint32_t element = 0;
  if (relation == 0 || getRow(db.storage, relation, row, element) == 0) return 0;
  // The pins sit on the newest version of the referenced row.
  for (int hops = 0;; ++hops) {
    std::uint32_t stamp = 0;
    std::uint32_t link = 0;
    // The limit ends a chain of versions that loops.
    if (hops > 0x10000 || !rowHeader(db, element, stamp, link)) return 0;
    if ((stamp & kStampLinked) == 0) break;
    element = link;
  }
  return pinRow(db, session, element, 0, countChange);
}

// With build set, pins the target of each key and stores a new element: the number of keys, then a
// table and a row number for each. Two keys take 4 + 8 * 2 = 20 bytes, the second pair in words 3
// and 4. With build 0 it releases the pins listed in record; the element itself is only read, not
// freed.
int updateReferences(HRelationManager& db, const HSessionRecord& session, std::uint32_t& record,
                     std::uint32_t rowElement, const HForeignKeyList& keys, int build, int countChange) {
  HStorage& storage = db.storage;
  if (build == 0) {
    std::uint32_t n = 0;
    if (record == 0) return 1;
    if (recordWord(storage, record, 0, n) == 0) return 0;
    for (std::uint32_t k = 0; k < n; ++k) {
      std::uint32_t table = 0;
      std::uint32_t row = 0;
      if (recordWord(storage, record, 1 + 2 * static_cast<int>(k), table) == 0 ||
          recordWord(storage, record, 2 + 2 * static_cast<int>(k), row) == 0 ||
          releaseReference(db, session, countChange, table, static_cast<std::int32_t>(row)) == 0)
        return 0;
    }
    return 1;
  }
  record = 0;
  // A table without foreign keys needs no record.
  if (keys.empty()) return 1;
  const int n = static_cast<int>(keys.size());
  // The list must fit into one element. Asking before the first pin leaves nothing to undo.
  if (4 + 8 * n > storage.alloc->maxElementSize()) return 0;
  std::vector<std::pair<std::uint32_t, std::int32_t>> pairs;
  for (const auto& key : keys) {
    std::uint32_t table = 0;
    std::int32_t row = -1;
    if (checkForeignKeys(db, session, rowElement, *key, countChange, table, row) == 0) {
      // The opposite countChange takes back the count along with the pin: targets raised by 1 get
      // -1.
      for (const auto& pair : pairs) releaseReference(db, session, -countChange, pair.first, pair.second);
      return 0;
    }
    // A key without a target is listed too, as 0 and -1, so pair k belongs to key k.
    pairs.emplace_back(table, row);
  }
  const std::uint32_t element = storage.alloc->alloc(4 + 8 * n);
  HLockedElement e(*storage.alloc, element);
  if (!e) {
    // The element may have been allocated even though locking it failed.
    if (element != 0) storage.alloc->free(element);
    for (const auto& pair : pairs) releaseReference(db, session, -countChange, pair.first, pair.second);
    return 0;
  }
  setWordAt(e.bytes(), 0, static_cast<std::uint32_t>(n));
  for (int k = 0; k < n; ++k) {
    setWordAt(e.bytes(), 1 + 2 * k, pairs[static_cast<std::size_t>(k)].first);
    // Row -1 is stored as FFFFFFFF and becomes -1 again through the cast on release.
    setWordAt(e.bytes(), 2 + 2 * k, static_cast<std::uint32_t>(pairs[static_cast<std::size_t>(k)].second));
  }
  e.markDirty();
  record = element;
  return 1;
}

// Tells whether the row can go as far as references are concerned. Without count, a positive
// number of references is an error; with it, the number is handed back and the caller decides.
// Pins of another session refuse the row either way, since that session's work on the references
// is still open.
int checkReferencingRows(HRelationManager& db, const HSessionRecord& session, std::uint32_t rowElement,
                         std::int32_t* count) {
  std::uint32_t stamp = 0;
  std::uint32_t link = 0;
  if (!rowHeader(db, rowElement, stamp, link)) return 0;
  std::int32_t references = static_cast<std::int32_t>(link);
  if ((stamp & kStampPinned) != 0) {
    PinChain chain;
    if (!chain.load(db.storage, link)) return 0;
    // A slot has one entry at most, so of two entries at least one belongs to another session.
    if (chain.entries.size() > 1 ||
        (chain.entries.size() == 1 && chain.entries[0].first != static_cast<std::uint32_t>(session.slot)))
      return engineError(*db.storage.messages, db.errorCode, kErrorLocked, "Locked by integrity constraint\n",
                         "Заблокировано по ссылочному ограничению\n");
    references = chain.count;
  }
  if (count != nullptr) *count = references > 0 ? references : 0;
  if (references <= 0 || count != nullptr) return 1;
  return engineError(*db.storage.messages, db.errorCode, kErrorReferenceViolated, "Integrity constraint violated\n",
                     "Ссылочное ограничение нарушено\n");
}

// A referenced row may change as long as the referenced columns keep their values. Passing count
// lets mere references through to the comparison, while another session's pin still fails.
int checkReferencedUpdate(HRelationManager& db, const HSessionRecord& session, std::uint32_t oldRow,
                          std::uint32_t newRow, const std::vector<HColumnDesc>& referencedColumns) {
  std::int32_t count = 0;
  if (checkReferencingRows(db, session, oldRow, &count) == 0) return 0;
  if (count <= 0 || referencedColumns.empty()) return 1;
  int result = 0;
  // The return value tells whether the comparison worked; result is 0 when the columns are equal.
  if (compareRecords(db.storage, result, oldRow, newRow, referencedColumns) == 0) return 0;
  if (result != 0)
    return engineError(*db.storage.messages, db.errorCode, kErrorReferenceViolated, "Integrity constraint violated\n",
                       "Ссылочное ограничение нарушено\n");
  return 1;
}

// Seeks the key of each row in the index, which must already be filled, and takes an entry with
// another row number as a duplicate. If rows 4 and 9 share a key, the seek for row 4 comes upon 9.
// Unlike checkUniqueKey it ignores the stamps, so rows of open work count too.
int checkExistingUniqueKey(HRelationManager& db, std::uint32_t table, const HIndexDesc& index) {
  const std::uint32_t relation = db.relationOf(table);
  const std::uint32_t handle = indexHandleOf(db, index.catalogRow);
  if (relation == 0 || handle == 0) return 0;
  HRelationIterator it;
  int ok = firstRow(db.storage, relation, it);
  while (ok != 0 && it.atEnd(db.storage.wordsPerPage) == 0) {
    const std::int32_t row = it.rowNumber(db.storage.wordsPerPage);
    HKeyValues key;
    if (lockKeyValues(db.storage, it.current(), index.keys(), key) == 0) return 0;
    HIndexCursor cursor(relation, &key, index.keys());
    ok = indexSeek(db.storage, handle, cursor);
    bool duplicate = false;
    while (ok != 0 && cursor.rowElement != 0 && !duplicate) {
      duplicate = cursor.rowNumber != row;
      if (!duplicate) ok = indexNext(db.storage, cursor);
    }
    releaseKeyValues(db.storage, it.current(), index.keys(), key);
    if (duplicate)
      return engineError(*db.storage.messages, db.errorCode, kErrorUniqueKeyViolated, "Unique key %s violated\n",
                         "Нарушен уникальный ключ %s\n", indexName(db, index).c_str());
    // Moves on only after the release, which still names the row through the iterator.
    if (ok != 0) ok = nextRow(db.storage, it);
  }
  return ok;
}

namespace {

// The referenced row of one existing row's key: 0 for an all-NULL key.
int findReferencedRow(HRelationManager& db, std::uint32_t rowElement, const HForeignKeyDesc& key,
                      std::uint32_t relation, std::uint32_t handle, std::uint32_t& found) {
  found = 0;
  bool allNull = true;
  bool someNull = false;
  if (!keyIsNull(db, rowElement, key.ownColumns, allNull, someNull)) return 0;
  if (allNull) return 1;
  if (someNull)
    return engineError(*db.storage.messages, db.errorCode, kErrorReferenceViolated,
                       "Foreign key value can not have NULL and NOT NULL values simultaneously\n",
                       "Значение ссылочного ключа не может иметь NULL и NOT NULL значения одновременно\n");
  HKeyValues values;
  if (lockKeyValues(db.storage, rowElement, key.ownColumns, values) == 0) return 0;
  HIndexCursor cursor(relation, &values, key.keys());
  int ok = indexSeek(db.storage, handle, cursor);
  int result = 1;
  // One entry is enough: a marked row is refused outright, so there are no old rows to pass over
  // as in checkForeignKeys.
  if (ok != 0 && cursor.rowElement != 0) {
    std::uint32_t stamp = 0;
    // A pinned row is refused as well, because its link is a page number and the caller will add 1
    // to that word as a count.
    ok = recordWord(db.storage, cursor.rowElement, 0, stamp);
    // Counts written here are committed counts: no row may be open work.
    if (ok != 0 && (stamp & (kMarks | kStampPinned)) != 0)
      result = engineError(*db.storage.messages, db.errorCode, kErrorLocked, "Table locked by transaction\n",
                           "Таблица заблокирована транзакцией\n");
    found = cursor.rowElement;
  }
  releaseKeyValues(db.storage, rowElement, key.ownColumns, values);
  if (ok == 0 || result == 0) return 0;
  if (found == 0)
    return engineError(*db.storage.messages, db.errorCode, kErrorFailed, "Referencial value is not found\n",
                       "Ссылочное значение не найдено\n");
  return 1;
}

}  // namespace

// Takes back the counts of checkExistingReferences; a row listed three times is lowered three
// times. A failure does not stop the loop, so the remaining rows are still lowered. A count of 0
// is reported as a failure, as lowering it would wrap to FFFFFFFF.
int uncountReferences(HRelationManager& db, const std::vector<std::uint32_t>& counted) {
  int ok = 1;
  for (std::uint32_t row : counted) {
    std::uint32_t count = 0;
    if (recordWord(db.storage, row, 1, count) == 0 || count == 0 || setRecordWord(db.storage, row, 1, count - 1) == 0)
      ok = 0;
  }
  return ok;
}

// Works in two passes. The first finds the target of each row and writes nothing, so a violation
// leaves the counts untouched; the second adds 1 for each referring row. Three rows with the same
// target list it three times and raise its count from 0 to 3. After success, counted holds what
// uncountReferences needs to take this back.
int checkExistingReferences(HRelationManager& db, std::uint32_t table, const HForeignKeyDesc& key,
                            std::vector<std::uint32_t>& counted) {
  counted.clear();
  // Keys of another shape would be compared by the wrong rules.
  bool matches = key.ownColumns.size() == key.columns.size() && !key.columns.empty();
  for (std::size_t i = 0; matches && i < key.columns.size(); ++i)
    matches = key.ownColumns[i].type == key.columns[i].type;
  if (!matches)
    return engineError(*db.storage.messages, db.errorCode, kErrorFailed, "Unable to find match primary or unique key\n",
                       "Невозможно найти соответствующий первичный или уникальный ключ\n");
  const std::uint32_t relation = db.relationOf(table);
  const std::uint32_t referenced = db.relationOf(key.referencedTable);
  const std::uint32_t handle = indexHandleOf(db, key.catalogRow);
  if (relation == 0 || referenced == 0 || handle == 0) return 0;
  std::vector<std::uint32_t> targets;
  HRelationIterator it;
  int ok = firstRow(db.storage, relation, it);
  while (ok != 0 && it.atEnd(db.storage.wordsPerPage) == 0) {
    std::uint32_t stamp = 0;
    std::uint32_t found = 0;
    ok = recordWord(db.storage, it.current(), 0, stamp);
    if (ok != 0 && (stamp & kMarks) != 0)
      return engineError(*db.storage.messages, db.errorCode, kErrorLocked, "Table locked by transaction\n",
                         "Таблица заблокирована транзакцией\n");
    if (ok != 0) ok = findReferencedRow(db, it.current(), key, referenced, handle, found);
    if (ok != 0 && found != 0) targets.push_back(found);
    if (ok != 0) ok = nextRow(db.storage, it);
  }
  if (ok == 0) return 0;
  for (std::uint32_t target : targets) {
    std::uint32_t count = 0;
    if (recordWord(db.storage, target, 1, count) == 0 || setRecordWord(db.storage, target, 1, count + 1) == 0) {
      uncountReferences(db, counted);
      counted.clear();
      return 0;
    }
    // Listed only once its count is written, so that undoing after a failure lowers just the rows
    // that were raised.
    counted.push_back(target);
  }
  return 1;
}
