/*
 * Drives commit, rollback, savepoints and crash recovery on a small keyed table and judges them by
 * the rows a session sees afterwards. An insert adds an entry to the session's log and raises
 * operationCounter; the rollbacks undo entries, newest first, until the counter is back at a given
 * value. Many tests call crash() and open a new session, so that what they then read is what had
 * reached the disk. Recovery depends on the database state and the session records stored there.
 */
#include "dbengine/storage/engineErrors.h"
#include "dbengine/storage/transactions.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/dataFileFormat.h"

namespace {

using Values = std::vector<std::int32_t>;

// Starts with table T and its primary key on the first column already committed, so a crash in a
// test takes away session work but not the table.
struct TableDb : EngineDb {
  explicit TableDb(int exponent = 10) : EngineDb(exponent) {
    table = createTable("T", 2);
    addKey("T", "T_PK", {1});
    commitFile();
  }
  std::uint32_t table = 0;
};

}  // namespace

TEST(Transactions, CommitKeepsAndRollbackTakesBack) {
  TableDb e;
  HSessionRecord s = e.session();
  ASSERT_GE(e.insert(s, e.table, {1, 10}), 0);
  ASSERT_GE(e.insert(s, e.table, {2, 20}), 0);
  EXPECT_EQ(s.operationCounter, 2);
  ASSERT_EQ(endTransaction(*e.db, s, 1, 0, 0), 1);
  // A commit starts the log afresh: both the counter and the position in the log page return to 0.
  EXPECT_EQ(s.operationCounter, 0);
  EXPECT_EQ(s.position, 0);
  // A stamp of 0 belongs to no transaction, so these rows are now visible to other sessions as
  // well.
  for (std::int32_t row : e.rows(e.db->relationOf(e.table))) EXPECT_EQ(e.stamp(e.table, row), 0u);

  ASSERT_GE(e.insert(s, e.table, {3, 30}), 0);
  ASSERT_EQ(endTransaction(*e.db, s, 0, 0, 0), 1);
  EXPECT_EQ(e.seen(e.table, s), (Values{1, 2}));
  // The rolled-back key left the index too: it can be inserted again.
  ASSERT_GE(e.insert(s, e.table, {3, 31}), 0) << e.messages.text();
  ASSERT_EQ(endTransaction(*e.db, s, 1, 0, 0), 1);

  // Only committed work survives a crash.
  ASSERT_GE(e.insert(s, e.table, {4, 40}), 0);
  e.crash();
  HSessionRecord t = e.session();
  EXPECT_EQ(e.seen(e.table, t), (Values{1, 2, 3}));
}

TEST(Transactions, CommitWithoutChangesCommitsTheFile) {
  TableDb e;
  HSessionRecord s = e.session();
  ASSERT_EQ(executeSavepoint(*e.db, s, "a"), 1);
  // Changes the file without logging a row operation. The state must still be 1 after the crash,
  // so a commit with an empty log has to write the file all the same.
  ASSERT_EQ(e.db->setState(1), 1);
  ASSERT_EQ(endTransaction(*e.db, s, 1, 0, 0), 1);
  std::int32_t counter = -1;
  std::uint32_t element = 0;
  EXPECT_EQ(findSavepoint(*e.db, s, "A", counter, element), 0);
  e.crash();
  EXPECT_EQ(e.db->state(), 1u);
}

TEST(Transactions, Savepoints) {
  TableDb e;
  HSessionRecord s = e.session();
  ASSERT_GE(e.insert(s, e.table, {1, 0}), 0);
  // Savepoints record the counter without raising it: "a" and SECOND are both set at 1, the second
  // A at 2, and the last insert brings the counter to 3.
  ASSERT_EQ(executeSavepoint(*e.db, s, "a"), 1);
  ASSERT_EQ(executeSavepoint(*e.db, s, "Second"), 1);
  ASSERT_GE(e.insert(s, e.table, {2, 0}), 0);
  ASSERT_EQ(executeSavepoint(*e.db, s, "A"), 1);
  ASSERT_GE(e.insert(s, e.table, {3, 0}), 0);

  // The newer of two savepoints of one name; names compare in upper case.
  ASSERT_EQ(rollbackToSavepoint(*e.db, s, "a"), 1);
  EXPECT_EQ(e.seen(e.table, s), (Values{1, 2}));
  // The newer A was set at 2, so only the third insert is undone.
  EXPECT_EQ(s.operationCounter, 2);
  // Then only the older one is left, and SECOND, set at the same counter
  // as it but later, goes with it.
  ASSERT_EQ(rollbackToSavepoint(*e.db, s, "A"), 1);
  EXPECT_EQ(e.seen(e.table, s), (Values{1}));
  std::int32_t counter = -1;
  std::uint32_t element = 0;
  EXPECT_EQ(findSavepoint(*e.db, s, "SECOND", counter, element), 0);
  e.clearMessages();
  // A rollback uses up the savepoint it goes back to. Both savepoints named A are gone by now, so
  // the third attempt fails and leaves the rows alone.
  EXPECT_EQ(rollbackToSavepoint(*e.db, s, "a"), 0);
  EXPECT_STREQ(e.messages.text(), "Savepoint A not found\n");
  EXPECT_EQ(e.db->errorCode, kErrorValueRefused);
  // The transaction stays open with its first row.
  ASSERT_EQ(endTransaction(*e.db, s, 1, 0, 0), 1);
  EXPECT_EQ(e.seen(e.table, s), (Values{1}));
}

TEST(Transactions, StatementRollbackKeepsTheUsersSavepoint) {
  TableDb e;
  HSessionRecord s = e.session();
  ASSERT_GE(e.insert(s, e.table, {1, 0}), 0);
  ASSERT_EQ(executeSavepoint(*e.db, s, "before"), 1);
  const std::int32_t start = s.operationCounter;
  ASSERT_GE(e.insert(s, e.table, {2, 0}), 0);
  // The statement starts at counter 1, where "before" was set too. Entries past 1 are undone but a
  // savepoint at exactly 1 stays, unlike in rollbackToSavepoint, which also drops the savepoint it
  // returns to.
  ASSERT_EQ(rollbackStatement(*e.db, s, start), 1);
  EXPECT_EQ(e.seen(e.table, s), (Values{1}));
  std::int32_t counter = -1;
  std::uint32_t element = 0;
  ASSERT_EQ(findSavepoint(*e.db, s, "BEFORE", counter, element), 1);
  EXPECT_EQ(counter, start);
  ASSERT_EQ(rollbackToSavepoint(*e.db, s, "before"), 1);
  EXPECT_EQ(e.seen(e.table, s), (Values{1}));
}

TEST(Transactions, LogGrowsAPageAhead) {
  // 1024-byte pages: 254 entries per log page.
  TableDb e(10);
  HSessionRecord s = e.session();
  const std::uint32_t first = s.logPage;
  // Word 1 of a log page holds the number of the next page, with 0 at the end of the chain.
  // Entries follow from word 2, which leaves 256 - 2 = 254 of them per page.
  auto nextOf = [&](std::uint32_t page) {
    HLockedPage p(*e.storage().alloc, page);
    return dataFile::wordAt(p.bytes(), 1);
  };
  // Fills entries 0 to 252, which leaves one free, so no second page is linked yet.
  for (int i = 0; i < 253; ++i) ASSERT_GE(e.insert(s, e.table, {i, 0}), 0) << i;
  EXPECT_EQ(nextOf(first), 0u);
  // The 254th insert takes the last entry. The next page is linked at once and the session moves
  // to its position 0, before any entry needs it.
  ASSERT_GE(e.insert(s, e.table, {253, 0}), 0);
  EXPECT_NE(nextOf(first), 0u);
  EXPECT_EQ(s.logPage, nextOf(first));
  EXPECT_EQ(s.position, 0);
  for (int i = 254; i < 300; ++i) ASSERT_GE(e.insert(s, e.table, {i, 0}), 0) << i;
  // Rolling back across the page boundary, then committing across it.
  ASSERT_EQ(endTransaction(*e.db, s, 0, 100, 0), 1);
  // The fourth argument is the counter to go back to. Of 300 operations the last 200 are undone,
  // which ends on the first page at entry 100. Keys 100 to 299 can then be inserted again because
  // their index entries went too.
  EXPECT_EQ(s.logPage, first);
  EXPECT_EQ(s.position, 100);
  EXPECT_EQ(e.seen(e.table, s).size(), 100u);
  for (int i = 100; i < 300; ++i) ASSERT_GE(e.insert(s, e.table, {i, 0}), 0) << i;
  ASSERT_EQ(endTransaction(*e.db, s, 1, 0, 0), 1);
  e.crash();
  HSessionRecord t = e.session();
  EXPECT_EQ(e.seen(e.table, t).size(), 300u);
}

TEST(Transactions, RecoveryUndoesWorkThatReachedTheDisk) {
  TableDb e;
  HSessionRecord a = e.session();
  HSessionRecord b = e.session();
  ASSERT_GE(e.insert(a, e.table, {1, 0}), 0);
  ASSERT_EQ(endTransaction(*e.db, a, 1, 0, 0), 1);
  // A's open work reaches the disk with B's commit.
  ASSERT_GE(e.insert(a, e.table, {2, 0}), 0);
  ASSERT_EQ(executeSavepoint(*e.db, a, "s"), 1);
  ASSERT_GE(e.insert(b, e.table, {3, 0}), 0);
  // State 1 reaches the disk with B's commit as well. recoverDatabase finds it after the crash and
  // sets it back to 0 once A's open work is undone.
  ASSERT_EQ(e.db->setState(1), 1);
  ASSERT_EQ(endTransaction(*e.db, b, 1, 0, 0), 1);
  e.crash();
  ASSERT_EQ(e.db->state(), 1u);
  ASSERT_EQ(recoverDatabase(*e.db), 1) << e.messages.text();
  EXPECT_EQ(e.db->state(), 0u);
  EXPECT_EQ(e.countRows(kDbSessions), 0);
  // The second crash checks that recovery has written its own result to disk and not just
  // corrected the pages in memory.
  e.crash();
  EXPECT_EQ(e.db->state(), 0u);
  HSessionRecord c = e.session();
  EXPECT_EQ(e.seen(e.table, c), (Values{1, 3}));
  // The key of the undone row is free again.
  ASSERT_GE(e.insert(c, e.table, {2, 0}), 0) << e.messages.text();
}

// One sign of an interrupted end is enough for a refusal: a database state of 2 or 3 with an
// ordinary session status, or state 1 with a session still marked as committing or rolling back.
TEST(Transactions, RecoveryRefusesInterruptedEnds) {
  const struct {
    std::uint32_t state;
    std::int32_t status;
  } cases[] = {{2, 0}, {3, 0}, {1, kStatusCommitting}, {1, kStatusRollingBack}};
  for (const auto& c : cases) {
    TableDb e;
    HSessionRecord s = e.session();
    ASSERT_EQ(setRecordInteger(e.storage(), s.sessionRow, catalogColumn::kSessionStatus, c.status), 1);
    ASSERT_EQ(e.db->setState(c.state), 1);
    // Puts the state and the session status on disk without ending the session's transaction;
    // otherwise the crash would lose both.
    e.commitFile();
    e.crash();
    EXPECT_EQ(recoverDatabase(*e.db), 0) << c.state << " " << c.status;
    EXPECT_TRUE(e.said("Unable to recover database from crash\n"));
  }
}

TEST(Transactions, FailedUndoNeverReachesTheDisk) {
  TableDb e;
  HSessionRecord s = e.session();
  ASSERT_GE(e.insert(s, e.table, {1, 0}), 0);
  ASSERT_GE(e.insert(s, e.table, {2, 0}), 0);
  ASSERT_EQ(e.db->setState(1), 1);
  // Writes both open rows and their undo records to disk. The record is spoiled only after this,
  // so the file keeps a good copy for recovery.
  e.commitFile();
  // The first record to be undone names a row that is not there.
  std::uint32_t record = 0;
  {
    HLockedPage log(*e.storage().alloc, s.logPage);
    // The position names the next free entry. With two inserts it is 2, so the newest undo record
    // is in word 2 + 2 - 1 = 3.
    record = dataFile::wordAt(log.bytes(), 2 + s.position - 1);
  }
  ASSERT_EQ(setRecordWord(e.storage(), record, kUndoNewRow, 999), 1);
  EXPECT_EQ(endTransaction(*e.db, s, 0, 0, 0), 0);
  // The half-undone pages were dropped: nothing more can be committed.
  EXPECT_FALSE(e.db->isOpen());
  e.open();
  // Recovery works from the file as it was before the record was changed, so it can undo both
  // inserts and leaves the table empty.
  ASSERT_EQ(recoverDatabase(*e.db), 1) << e.messages.text();
  HSessionRecord t = e.session();
  EXPECT_TRUE(e.seen(e.table, t).empty());
}

TEST(Transactions, RootTransactionEndsWithItsStatement) {
  TableDb e;
  HSessionRecord root = e.session();
  ASSERT_GE(e.insert(root, e.table, {1, 0}), 0);
  EXPECT_EQ(endRootTransaction(*e.db, root, 1, "Table T created\n"), 1);
  EXPECT_STREQ(e.messages.text(), "Table T created\n");
  e.clearMessages();
  ASSERT_GE(e.insert(root, e.table, {2, 0}), 0);
  // With 0 the statement's work is rolled back, its message is held back and the result is 0 even
  // though the rollback itself succeeds.
  EXPECT_EQ(endRootTransaction(*e.db, root, 0, "Table U created\n"), 0);
  EXPECT_STREQ(e.messages.text(), "");
  e.crash();
  HSessionRecord s = e.session();
  EXPECT_EQ(e.seen(e.table, s), (Values{1}));
}
