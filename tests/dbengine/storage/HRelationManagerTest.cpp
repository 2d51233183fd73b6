/*
 * Tests the database layer above the page store: the system catalog of a new file, refusal of
 * unusable files, the state word, sessions and snapshots. EngineDb supplies an open database on a
 * temporary file, and its crash and commitFile helpers separate what is merely changed in memory
 * from what has reached the disk. The catalog is checked twice, by reading its rows directly and
 * through the lookups that use the system indexes.
 */
#include "dbengine/storage/HRelationManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "EngineFixture.h"
#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HSnapshotRef.h"
#include "dbengine/storage/dataFileFormat.h"
#include "foundation/containers/HValueArray.h"

namespace {

std::vector<char> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// The (name, position) pairs of the key rows of one index or constraint.
std::vector<std::pair<std::string, std::int32_t>> keyRows(EngineDb& e, int relation, const char* name) {
  std::vector<std::pair<std::string, std::int32_t>> out;
  // Catalog relations are themselves rows of DB$TABLES, so the relation to scan is reached through
  // its table row.
  const std::uint32_t table = e.db->systemTableRow(relation);
  for (std::int32_t row : e.rows(e.db->relationOf(table))) {
    std::string owner;
    std::string column;
    std::int32_t position = 0;
    const std::uint32_t record = e.element(table, row);
    recordText(e.storage(), record, 1, owner);
    recordText(e.storage(), record, 2, column);
    recordInteger(e.storage(), record, 3, position);
    // Pairs are kept in row order, which lets callers compare whole key lists.
    if (owner == name) out.emplace_back(column, position);
  }
  return out;
}

}  // namespace

TEST(HRelationManager, NewFileHoldsTheCompleteCatalog) {
  EngineDb e;
  ASSERT_EQ(e.created, 1);
  ASSERT_TRUE(e.db->isOpen()) << e.messages.text();
  EXPECT_EQ(e.db->state(), 0u);
  const struct {
    int relation;
    int rows;
  } counts[] = {{kDbTables, 9},       {kDbColumns, 33}, {kDbSessions, 0},       {kDbSnapshots, 0}, {kDbConstraints, 7},
                {kDbConsColumns, 10}, {kDbIndice, 9},   {kDbIndiceColumns, 14}, {kDbGenerators, 0}};
  for (const auto& c : counts) EXPECT_EQ(e.countRows(c.relation), c.rows) << systemRelation(c.relation).name;

  // Rows 0-8 of DB$TABLES are the system relations in master order.
  for (int r = 0; r < kSystemRelationCount; ++r) {
    std::string name;
    // The element must be the very record systemTableRow names, not just one with equal content.
    EXPECT_EQ(e.element(e.db->systemTableRow(kDbTables), r), e.db->systemTableRow(r));
    ASSERT_EQ(recordText(e.storage(), e.db->systemTableRow(r), 1, name), 1);
    EXPECT_EQ(name, systemRelation(r).name);
  }
  // Key rows count positions within the key, not in the table.
  using Keys = std::vector<std::pair<std::string, std::int32_t>>;
  EXPECT_EQ(keyRows(e, kDbIndiceColumns, "DB$INDICE_COLUMNS_PK"), (Keys{{"INDEX_NAME", 1}, {"COLUMN_POS", 2}}));
  EXPECT_EQ(keyRows(e, kDbConsColumns, "DB$CONSTRAINTS_PK"), (Keys{{"CONSTRAINT_NAME", 1}}));
  // DB$INDICE_I1 has no key rows among the constraint columns.
  EXPECT_TRUE(keyRows(e, kDbConsColumns, "DB$INDICE_I1").empty());

  // The system indexes answer the catalog lookups.
  EXPECT_EQ(findTableRow(*e.db, "DB$GENERATORS"), e.db->systemTableRow(kDbGenerators));
  // Zero is the answer for an unknown name.
  EXPECT_EQ(findTableRow(*e.db, "NONE"), 0u);
  std::vector<HColumnDesc> columns;
  ASSERT_EQ(loadTableColumns(*e.db, e.db->systemTableRow(kDbIndice), columns), 1);
  ASSERT_EQ(columns.size(), 5u);
  EXPECT_STREQ(columns[2].name.text(), "INDEX_DATA");
  EXPECT_EQ(columns[2].type, kTypeIndex);
  HIndexList indexes;
  ASSERT_EQ(loadTableIndexes(*e.db, e.db->systemTableRow(kDbConstraints), indexes), 1);
  ASSERT_EQ(indexes.size(), 2u);
  EXPECT_EQ(indexes[0]->catalogRow, e.db->systemIndexRow(kDbConstraintsI1));
  EXPECT_EQ(indexes[0]->unique, 0);
  ASSERT_EQ(indexes[0]->columns.size(), 2u);
  // This position is the column's place in the table: 4, although the column comes second in the
  // key.
  EXPECT_EQ(indexes[0]->columns[1].position, 4);
  EXPECT_EQ(indexes[1]->unique, 1);
}

TEST(HRelationManager, OpenRefusesFilesItCannotRead) {
  {
    EngineDb e;
    HLockedPage master(*e.storage().alloc, e.storage().alloc->root());
    // Puts 2 in the version word, which is 1 in a supported file, as the state test below
    // confirms. The page has to be marked dirty and released before the commit.
    dataFile::setWordAt(master.bytes(), kMasterVersionWord, 2);
    master.markDirty();
    master.release();
    e.commitFile();
    const std::vector<char> before = fileBytes(e.path);
    e.open();
    EXPECT_FALSE(e.db->isOpen());
    EXPECT_TRUE(e.said("This is unsupported version of TESSEL database\n"));
    // Closes the database first, so that the comparison also covers anything written while
    // closing.
    e.db.reset();
    EXPECT_EQ(fileBytes(e.path), before);
  }
  {
    TempFolder folder;
    const std::string path = folder.file("bare.mvd");
    HStringBuilder messages;
    HPageFileOptions options;
    options.commitPauseMilliseconds = 0;
    // Creates the page structure without a catalog: a valid file, but with no master relation to
    // open.
    ASSERT_EQ(createFileStructure(path.c_str(), 10, messages, options), 1);
    HRelationManager db(path.c_str(), options, &messages);
    EXPECT_FALSE(db.isOpen());
    EXPECT_STREQ(messages.text(), "Master relation is not set\n");
  }
  {
    TempFolder folder;
    const std::string path = folder.file("missing/sub/x.mvd");
    HStringBuilder messages;
    HStorage storage(&messages);
    // The folder doesn't exist, so creation fails at its first step and must leave neither a file
    // nor an allocator behind.
    EXPECT_EQ(createDatabase(storage, path.c_str(), 10), 0);
    EXPECT_TRUE(std::string(messages.text()).find("Unable to create allocation structure\n") != std::string::npos);
    EXPECT_FALSE(std::ifstream(path).good());
    EXPECT_EQ(storage.alloc, nullptr);
  }
}

TEST(HRelationManager, StateReachesTheDiskWithTheNextCommit) {
  EngineDb e;
  ASSERT_EQ(e.db->setState(1), 1);
  EXPECT_EQ(e.db->state(), 1u);
  // The change was visible at once but not committed, so the crash takes the state back to 0.
  e.crash();
  EXPECT_EQ(e.db->state(), 0u);
  ASSERT_EQ(e.db->setState(1), 1);
  e.commitFile();
  e.open();
  EXPECT_EQ(e.db->state(), 1u);
  EXPECT_EQ(e.db->header(kMasterVersionWord), 1u);
}

// Fills the session table to its limit, then checks that one more is refused and that a removed
// session makes room for exactly one new one.
TEST(HRelationManager, SessionsTakeSlotsUpTo255) {
  EngineDb e;
  std::vector<HSessionRecord> sessions(kMaxSessions);
  std::set<std::int32_t> slots;
  for (int i = 0; i < kMaxSessions; ++i) {
    ASSERT_EQ(e.db->addSession(sessions[static_cast<std::size_t>(i)]), 1) << i;
    slots.insert(sessions[static_cast<std::size_t>(i)].slot);
  }
  // As many distinct slots as sessions, with lowest 0 and highest kMaxSessions - 1, means that
  // each number was given out once.
  EXPECT_EQ(slots.size(), static_cast<std::size_t>(kMaxSessions));
  EXPECT_EQ(*slots.begin(), 0);
  EXPECT_EQ(*slots.rbegin(), kMaxSessions - 1);
  EXPECT_EQ(sessions[0].position, 0);
  EXPECT_NE(sessions[0].logPage, 0u);
  HSessionRecord extra;
  EXPECT_EQ(e.db->addSession(extra), 0);
  // A refused session keeps slot -1, the same value removeSession leaves in a removed one.
  EXPECT_EQ(extra.slot, -1);
  EXPECT_TRUE(e.said("Too many sessions\n"));
  EXPECT_EQ(e.countRows(kDbSessions), kMaxSessions);
  // A freed slot is taken again.
  ASSERT_EQ(e.db->removeSession(sessions[7]), 1);
  EXPECT_EQ(sessions[7].slot, -1);
  EXPECT_EQ(e.countRows(kDbSessions), kMaxSessions - 1);
  HSessionRecord again;
  ASSERT_EQ(e.db->addSession(again), 1);
  EXPECT_EQ(slots.count(again.slot), 1u);
  // The table is full again after the single replacement.
  EXPECT_EQ(e.db->addSession(extra), 0);
}

// Adds two snapshots, drops one by itself and the other through dropAllSnapshots, and checks that
// none is left after a crash.
TEST(HRelationManager, SnapshotsComeAndGo) {
  EngineDb e;
  HSessionRecord s = e.session();
  HValueArray types(4, 4);
  // The result has one integer column. The stored rows below must match this list, because it
  // decides how they are freed.
  const std::int32_t integer = kTypeInteger;
  types.add(&integer);
  HSnapshotRef a;
  HSnapshotRef b;
  ASSERT_EQ(e.db->addSnapshot(a, s, types), 1);
  ASSERT_EQ(e.db->addSnapshot(b, s, types), 1);
  EXPECT_EQ(a.rowNumber, 0);
  EXPECT_EQ(b.rowNumber, 1);
  // Stored rows of a result, freed with it by their types.
  const std::uint32_t items = createPageList(e.storage());
  const std::int32_t v = 5;
  const HTypedValue value{kTypeInteger, &v};
  ASSERT_EQ(appendToPageList(e.storage(), items, createRecord(e.storage(), &value, 1, 0)), 1);
  // Hooks the page list into the snapshot's record, so that dropSnapshot finds the rows and frees
  // them with it.
  ASSERT_EQ(setRecordWord(e.storage(), a.element, catalogColumn::kSnapshotItems + 1, items), 1);
  ASSERT_EQ(e.db->dropSnapshot(a), 1);
  EXPECT_TRUE(a.isEmpty());
  EXPECT_EQ(e.countRows(kDbSnapshots), 1);
  // Set to 1 beforehand, so that the 0 expected below can be seen to come from dropAllSnapshots.
  ASSERT_EQ(e.db->setState(1), 1);
  ASSERT_EQ(e.db->dropAllSnapshots(), 1);
  EXPECT_EQ(e.countRows(kDbSnapshots), 0);
  EXPECT_EQ(e.db->state(), 0u);
  e.crash();
  EXPECT_EQ(e.countRows(kDbSnapshots), 0);
}
