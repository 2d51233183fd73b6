/*
 * Opens a database, keeps the rows of its sessions and snapshots, and creates new databases with
 * their catalog. The constructors attach an allocation manager and open detaches it again unless
 * the master page has the supported version; the other methods check isOpen first. Sessions and
 * snapshots are rows of system tables, and removing one also frees what its row leads to.
 * createDatabase works apart from a manager object: it lays out the file, fills the master page
 * and catalog through CatalogBuilder, flushes and detaches.
 */
#include "dbengine/storage/HRelationManager.h"

#include <cstring>
#include <vector>

#include "dbengine/storage/HCacheManager.h"
#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/HSnapshotRef.h"
#include "dbengine/storage/catalogRows.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/engineErrors.h"
#include "dbengine/storage/orderedIndexes.h"
#include "dbengine/storage/pageLists.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/containers/HValueArray.h"
#include "foundation/io/HFileName.h"
#include "foundation/text/HTextSink.h"

using dataFile::setWordAt;
using dataFile::wordAt;

// options_ keeps the address of the caller's options, so they have to live as long as the manager
// uses them.
HRelationManager::HRelationManager(const char* path, const HPageFileOptions& options, HTextSink* messages)
    : storage(messages), options_(&options) {
  storage.attach(std::make_unique<HAllocManager>(path, options, *storage.messages));
  open();
}

HRelationManager::HRelationManager(std::unique_ptr<HCacheManager> store, const HPageFileOptions& options,
                                   HTextSink* messages)
    : storage(messages), options_(&options) {
  storage.attach(std::make_unique<HAllocManager>(std::move(store), options, *storage.messages));
  open();
}

HRelationManager::~HRelationManager() = default;

// The way out with an attached storage is the return in the version check; the other paths detach
// it.
void HRelationManager::open() {
  if (storage.alloc->isOpen() == 0) {
    storage.attach(nullptr);
    return;
  }
  const std::uint32_t master = storage.alloc->root();
  if (master == 0) {
    engineMessage(*storage.messages, "Master relation is not set\n", "Нет главной записи\n");
    storage.attach(nullptr);
    return;
  }
  {
    // The lock is confined to this block because its release calls the allocation manager, which
    // the attach below replaces.
    HLockedPage page(*storage.alloc, master);
    if (page && wordAt(page.bytes(), kMasterVersionWord) == kMasterVersion) {
      // The header words are kept in memory as well; setState updates both places.
      for (int k = 0; k < kMasterHeaderWords; ++k) header_[k] = wordAt(page.bytes(), k);
      return;
    }
    if (page)
      engineMessage(*storage.messages, "This is unsupported version of TESSEL database\n",
                    "Это не поддерживаемая версия БД Тессел\n");
  }
  storage.attach(nullptr);
}

// A row that cannot be read gives 0, the same as a row without a relation.
std::uint32_t HRelationManager::relationOf(std::uint32_t tableRow) {
  std::uint32_t relation = 0;
  return recordValue(storage, tableRow, catalogColumn::kTableData, relation) != 0 ? relation : 0;
}

// Changes the page in the cache only; writing it to the file is left to a later flush, as in
// dropAllSnapshots.
int HRelationManager::setState(std::uint32_t state) {
  if (!isOpen()) return 0;
  const std::uint32_t master = storage.alloc->root();
  HLockedPage page(*storage.alloc, master);
  if (!page) return 0;
  // Only the bits under the mask are replaced; the other bits of the word keep their values.
  const std::uint32_t word = (wordAt(page.bytes(), kMasterStateWord) & ~kMasterStateMask) | (state & kMasterStateMask);
  setWordAt(page.bytes(), kMasterStateWord, word);
  if (!page.markDirty()) return 0;
  // The copy in memory follows only after the page was marked dirty.
  header_[kMasterStateWord] = word;
  return 1;
}

// Both page lists are made before the row, since the row stores their addresses. The number of the
// new row becomes the session's slot. The session is reset first, so a failure leaves it without
// one.
int HRelationManager::addSession(HSessionRecord& session) {
  session.reset();
  if (!isOpen()) return 0;
  std::uint32_t transactions = createPageList(storage);
  // When the first list fails the second is not tried, and savepoints stays 0, which also keeps
  // the row from being stored.
  std::uint32_t savepoints = transactions != 0 ? createPageList(storage) : 0;
  const std::int32_t status = 0;
  const HTypedValue values[] = {{kTypePageList, &transactions}, {kTypePageList, &savepoints}, {kTypeInteger, &status}};
  std::int32_t row = -1;
  std::uint32_t record = 0;
  if (savepoints != 0 && storeRow(storage, systemTableRow(kDbSessions), values, 3, 0, row, record) != 0) {
    // The slot goes into 8 bits of every stamp the session writes; a
    // further session would share a slot with an open one.
    if (row < kMaxSessions) {
      session.slot = row;
      session.sessionRow = record;
      session.logPage = transactions;
      return 1;
    }
    engineMessage(*storage.messages, "Too many sessions\n", "Слишком много сессий\n");
    const std::int32_t types[] = {kTypePageList, kTypePageList, kTypeInteger};
    // The row already refers to both lists and is removed with their types, so the freePageList
    // calls below must not run as well. The result is 0 however the removal ends.
    return removeRow(storage, systemTableRow(kDbSessions), row, types) != 0 ? 0 : 0;
  }
  // Reached when a list or the row could not be made; whatever list exists belongs to no row and
  // is freed here.
  if (transactions != 0) freePageList(storage, transactions, nullptr);
  if (savepoints != 0) freePageList(storage, savepoints, nullptr);
  return 0;
}

// Frees from the inside out: the log's elements, the savepoint entries with what they point to,
// and last the row through which both lists are found. Past the first check the session is reset
// even after a failure, so the call cannot be repeated with the same record.
int HRelationManager::removeSession(HSessionRecord& session) {
  if (!isOpen() || session.slot < 0) return 0;
  const std::int32_t types[] = {kTypePageList, kTypePageList, kTypeInteger};
  // The undo log's records were freed as their transactions ended; the
  // elements left in its entries for reuse go with the list.
  std::uint32_t log = 0;
  int ok = recordValue(storage, session.sessionRow, catalogColumn::kSessionTransactions, log);
  if (ok != 0 && log != 0) {
    HPageListCursor cursor;
    // Addresses are gathered first and freed after the walk, when no page of the list is locked
    // any more.
    std::vector<std::uint32_t> elements;
    std::uint32_t page = log;
    while (ok != 0 && page != 0) {
      HLockedPage p(*storage.alloc, page);
      if (!p) {
        ok = 0;
        break;
      }
      // In a list page word 1 is the number of the next page and entries start at word 2; a word
      // of 0 is an empty entry.
      for (int k = 2; k < storage.wordsPerPage; ++k)
        if (wordAt(p.bytes(), k) != 0) elements.push_back(wordAt(p.bytes(), k));
      page = wordAt(p.bytes(), 1);
    }
    for (std::uint32_t element : elements) storage.alloc->free(element);
  }
  std::uint32_t savepoints = 0;
  if (ok != 0) ok = recordValue(storage, session.sessionRow, catalogColumn::kSessionSavepoints, savepoints);
  if (ok != 0 && savepoints != 0) {
    std::uint32_t page = savepoints;
    std::vector<std::uint32_t> entries;
    while (page != 0) {
      HLockedPage p(*storage.alloc, page);
      if (!p) break;
      for (int k = 2; k < storage.wordsPerPage; ++k)
        if (wordAt(p.bytes(), k) != 0) entries.push_back(wordAt(p.bytes(), k));
      page = wordAt(p.bytes(), 1);
    }
    // The entry holds the addresses of its name and counter, so these are read before it is freed.
    // They start at 0, so a failed read leads to no free.
    for (std::uint32_t entry : entries) {
      std::uint32_t name = 0;
      std::uint32_t counter = 0;
      recordWord(storage, entry, 0, name);
      recordWord(storage, entry, 1, counter);
      if (name != 0) storage.alloc->free(name);
      if (counter != 0) storage.alloc->free(counter);
      storage.alloc->free(entry);
    }
  }
  if (ok != 0) ok = removeRow(storage, systemTableRow(kDbSessions), session.slot, types);
  session.reset();
  return ok;
}

// A new snapshot has no item list and a count of 0. The column types are stored with it because
// dropSnapshot needs them to free the items.
int HRelationManager::addSnapshot(HSnapshotRef& snapshot, const HSessionRecord& session, const HValueArray& types) {
  snapshot.clear();
  if (!isOpen()) return 0;
  const std::int32_t slot = session.slot;
  const std::int32_t count = 0;
  const HTypedValue values[] = {
      {kTypeInteger, &slot}, {kTypePageList, nullptr}, {kTypeInteger, &count}, {kTypeIntegerList, &types}};
  std::int32_t row = -1;
  std::uint32_t record = 0;
  if (storeRow(storage, systemTableRow(kDbSnapshots), values, 4, 0, row, record) == 0) return 0;
  // Set only after the row was stored; on failure the reference stays empty, and dropSnapshot
  // refuses an empty one.
  snapshot.rowNumber = row;
  snapshot.element = record;
  return 1;
}

int HRelationManager::dropSnapshot(HSnapshotRef& snapshot) {
  if (!isOpen() || snapshot.isEmpty()) return 0;
  std::uint32_t items = 0;
  std::uint32_t typeList = 0;
  std::vector<std::int32_t> types;
  int ok = recordValue(storage, snapshot.element, catalogColumn::kSnapshotItems, items);
  if (ok != 0) ok = recordValue(storage, snapshot.element, catalogColumn::kSnapshotTypes, typeList);
  // The types have to be read before anything is freed: they tell freePageList what the columns of
  // the item rows hold.
  if (ok != 0) ok = readIntegerList(storage, typeList, types);
  if (ok != 0 && items != 0) {
    const std::span<const std::int32_t> rowTypes(types);
    ok = freePageList(storage, items, &rowTypes);
    // The list is already freed, so its address is cleared in the row; otherwise removeRow, which
    // is told that this column is a page list, would meet it again.
    if (ok != 0) ok = setRecordWord(storage, snapshot.element, catalogColumn::kSnapshotItems + 1, 0);
  }
  const std::int32_t snapshotTypes[] = {kTypeInteger, kTypePageList, kTypeInteger, kTypeIntegerList};
  if (ok != 0) ok = removeRow(storage, systemTableRow(kDbSnapshots), snapshot.rowNumber, snapshotTypes);
  // The reference is emptied after a failure too, so the caller cannot try again with it.
  snapshot.clear();
  return ok;
}

int HRelationManager::dropAllSnapshots() {
  if (!isOpen()) return 0;
  const std::uint32_t relation = systemRelationOf(kDbSnapshots);
  // The references are collected before the first drop, because removing rows would change the
  // pages that the iterator is walking.
  std::vector<HSnapshotRef> all;
  HRelationIterator it;
  int ok = firstRow(storage, relation, it);
  while (ok != 0 && it.atEnd(storage.wordsPerPage) == 0) {
    HSnapshotRef ref;
    ref.rowNumber = it.rowNumber(storage.wordsPerPage);
    ref.element = it.current();
    all.push_back(ref);
    ok = nextRow(storage, it);
  }
  for (HSnapshotRef& ref : all)
    if (ok != 0) ok = dropSnapshot(ref);
  // The state is cleared and flushed only when the walk and all the drops succeeded; the first
  // failure skips the rest.
  if (ok != 0) ok = setState(0);
  if (ok != 0) ok = storage.flush();
  return ok;
}

namespace {

// Fills the catalog of a new database. master points into the locked master page, so the caller
// has to hold that lock until build returns. ok works as a latch: once it is false, add stores
// nothing and returns 0, and the outer loops of build end.
struct CatalogBuilder {
  HStorage& storage;
  std::uint8_t* master;
  bool ok = true;

  // Valid only after the first loop of build has written the record address for relation r.
  std::uint32_t tableRow(int r) const { return wordAt(master, kMasterRelationWord + r); }

  std::uint32_t add(int r, std::initializer_list<HTypedValue> values) {
    std::int32_t row = -1;
    std::uint32_t record = 0;
    if (ok && storeRow(storage, tableRow(r), values.begin(), static_cast<int>(values.size()), 0, row, record) == 0)
      ok = false;
    return ok ? record : 0;
  }

  void build() {
    const std::int32_t one = 1;
    const std::int32_t zero = 0;
    std::uint32_t tablesRelation = 0;
    // The table list has to describe itself, so add cannot be used yet. Relation 0 is created as a
    // loose record, its own data relation is read back from it, and its row is then inserted
    // there, followed by the rows of the other relations.
    for (int r = 0; ok && r < kSystemRelationCount; ++r) {
      const HTypedValue values[] = {
          {kTypeVarchar, systemRelation(r).name}, {kTypeRelation, nullptr}, {kTypeInteger, &one}};
      const std::uint32_t record = createRecord(storage, values, 3, 0);
      if (record == 0) {
        ok = false;
        break;
      }
      // The later loops find their target tables through these words, so all of them are set
      // before the first add.
      setWordAt(master, kMasterRelationWord + r, record);
      if (r == 0) ok = recordValue(storage, record, catalogColumn::kTableData, tablesRelation) != 0;
      std::int32_t row = -1;
      if (ok) ok = insertRow(storage, tablesRelation, record, row) != 0;
    }
    // Columns are numbered from 1 within each relation, in the order of the system description.
    for (int r = 0; ok && r < kSystemRelationCount; ++r) {
      const HSystemRelation& relation = systemRelation(r);
      std::int32_t position = 0;
      for (const HSystemColumn& column : relation.columns) {
        ++position;
        const std::int32_t type = column.type;
        const std::int32_t pos = position;
        add(kDbColumns, {{kTypeVarchar, relation.name},
                         {kTypeVarchar, column.name},
                         {kTypeInteger, &type},
                         {kTypeInteger, &pos},
                         {kTypeInteger, &zero}});
      }
    }
    for (int i = 0; ok && i < kSystemIndexCount; ++i) {
      const HSystemIndex& index = systemIndex(i);
      const char* table = systemRelation(index.relation).name;
      // A unique index is also entered as a constraint of the same name, with its key columns
      // listed a second time under that constraint.
      if (index.unique) {
        add(kDbConstraints, {{kTypeVarchar, table},
                             {kTypeVarchar, index.name},
                             {kTypeInteger, &zero},
                             {kTypeVarchar, index.name},
                             {kTypeInteger, &one}});
        std::int32_t position = 0;
        for (const HSystemKey& key : index.keys) {
          const std::int32_t pos = ++position;
          add(kDbConsColumns, {{kTypeVarchar, index.name}, {kTypeVarchar, key.name}, {kTypeInteger, &pos}});
        }
      }
      const std::int32_t unique = index.unique ? 1 : 0;
      // The index row is stored without a handle, since the index does not exist yet; the last
      // loop fills it in.
      const std::uint32_t record = add(kDbIndice, {{kTypeVarchar, table},
                                                   {kTypeVarchar, index.name},
                                                   {kTypeIndex, nullptr},
                                                   {kTypeInteger, &one},
                                                   {kTypeInteger, &unique}});
      // After a failed add this writes 0, which does no harm to the flow: ok is false by then and
      // the last loop does not start.
      setWordAt(master, kMasterIndexWord + i, record);
      std::int32_t position = 0;
      for (const HSystemKey& key : index.keys) {
        const std::int32_t pos = ++position;
        add(kDbIndiceColumns, {{kTypeVarchar, index.name}, {kTypeVarchar, key.name}, {kTypeInteger, &pos}});
      }
    }
    // The indexes are built when the system tables hold all their catalog rows, including those
    // that describe the indexes themselves.
    for (int i = 0; ok && i < kSystemIndexCount; ++i) {
      const std::vector<HColumnDesc> keys = systemIndexKeys(i);
      const std::uint32_t handle = buildIndex(storage, tableRow(systemIndex(i).relation), keys);
      // The new handle is written into the existing index row, and only if the build gave one; a
      // handle of 0 ends the loop as a failure.
      ok = handle != 0 &&
           setRecordWord(storage, wordAt(master, kMasterIndexWord + i), catalogColumn::kIndexData + 1, handle) != 0;
    }
  }
};

}  // namespace

// Leaves the storage detached after success as well as after failure, so the caller has to open
// the new database separately. A failure after the layout removes the file.
int createDatabase(HStorage& storage, const char* path, int exponent, const HPageFileOptions& settings) {
  storage.attach(nullptr);
  if (createFileStructure(path, exponent, *storage.messages, settings) == 0) {
    engineMessage(*storage.messages, "Unable to create allocation structure\n",
                  "Невозможно создать структуры распределения памяти\n");
    return 0;
  }
  // The file is opened a second time, now through an allocation manager and with far more cache
  // slots than the layout needed, because the whole catalog is written in one go.
  HPageFileOptions options;
  options.cacheSlots = 4096;
  options.growthPages = 128;
  options.readOnly = 0;
  options.lockTracking = 1;
  options.growthPauseMilliseconds = settings.growthPauseMilliseconds;
  options.commitPauseMilliseconds = settings.commitPauseMilliseconds;
  storage.attach(std::make_unique<HAllocManager>(path, options, *storage.messages));
  bool ok = storage.alloc->isOpen() != 0;
  if (ok) {
    const std::uint32_t master = storage.alloc->newPage();
    HLockedPage page(*storage.alloc, master);
    ok = master != 0 && static_cast<bool>(page);
    if (ok) {
      // Relation and index words not yet filled in read as 0 during the build.
      std::memset(page.bytes(), 0, static_cast<std::size_t>(storage.alloc->pageSize()));
      setWordAt(page.bytes(), kMasterVersionWord, kMasterVersion);
      // The builder gets the raw bytes of the page, which is why the page stays locked for the
      // whole build.
      CatalogBuilder builder{storage, page.bytes()};
      builder.build();
      // Marked dirty after the build, since the builder writes words into the page up to the end
      // of its second loop.
      ok = builder.ok && page.markDirty();
    }
    // The lock is given back before the flush.
    page.release();
    // The root is set only when the catalog is complete, and before the flush so that both are
    // written together. open starts from this page.
    if (ok) storage.alloc->setRoot(master);
    if (ok) ok = storage.flush() != 0;
  }
  // Detached before the removal below, so that the allocation manager no longer holds the file.
  storage.attach(nullptr);
  if (!ok) HFileName(path).remove();
  return ok ? 1 : 0;
}
