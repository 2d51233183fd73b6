/*
 * Runs two sessions against small tables to check how row changes, locks and key constraints act
 * on a row's stamp and link word. A stamp holds mark bits at the top, the session slot from bit 19
 * and the operation number in the low 19 bits; a settled row has stamp 0. The link of a replaced
 * row leads to its new version, while that of a settled row counts the rows referring to it. Tests
 * change rows through KeysDb, then commit or roll back and read both words again. The statement
 * tests feed rows from a supplier and expect a failed statement to undo just its own work.
 */
#include "dbengine/storage/engineErrors.h"
#include "dbengine/storage/rowOperations.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "dbengine/storage/HRowId.h"
#include "dbengine/storage/integrityConstraints.h"

namespace {

using Values = std::vector<std::int32_t>;

// P (C1 primary key, C2) and C (C1 primary key, C2 referring to P).
struct KeysDb : EngineDb {
  // P_PK is declared before C_FK, which names it, and the tables are committed before the two
  // sessions start.
  KeysDb() {
    parent = createTable("P", 2);
    addKey("P", "P_PK", {1});
    child = createTable("C", 2);
    addKey("C", "C_PK", {1});
    addForeignKey("C", "C_FK", {2}, "P_PK");
    commitFile();
    a = session();
    b = session();
  }

  // A new version of a row with the given values.
  int update(HSessionRecord& s, std::uint32_t table, std::int32_t row, Values values, std::int32_t* newRow = nullptr) {
    std::vector<HTypedValue> typed;
    // By reference, because the typed value keeps a pointer and a loop copy would be gone before
    // createRecord reads it.
    for (const std::int32_t& v : values) typed.push_back({kTypeInteger, &v});
    const std::uint32_t record = createRecord(storage(), typed.data(), static_cast<int>(typed.size()), 0);
    HForeignKeyList keys;
    std::vector<HColumnDesc> referenced;
    // The key lists are loaded anew for each update, so keys that a test adds later take part as
    // well.
    EXPECT_EQ(loadForeignKeys(*db, table, keys), 1);
    EXPECT_EQ(loadKeyConstraintColumns(*db, table, referenced), 1);
    std::int32_t number = -1;
    const int ok = updateTableRow(*db, table, row, element(table, row), number, record, s, keys, referenced);
    if (ok == 0) {
      // A refused update leaves the record with the caller, so it is freed here. Two types are
      // enough for the two-column tables this helper is used on.
      const std::int32_t types[] = {kTypeInteger, kTypeInteger};
      freeRecord(storage(), record, types);
    }
    if (newRow != nullptr) *newRow = number;
    return ok;
  }
  int remove(HSessionRecord& s, std::uint32_t table, std::int32_t row) {
    HForeignKeyList keys;
    EXPECT_EQ(loadForeignKeys(*db, table, keys), 1);
    return deleteTableRow(*db, table, row, element(table, row), s, keys);
  }
  // The third argument selects the outcome: 1 keeps the transaction's work, 0 undoes it.
  int commit(HSessionRecord& s) { return endTransaction(*db, s, 1, 0, 0); }
  int rollback(HSessionRecord& s) { return endTransaction(*db, s, 0, 0, 0); }
  // The failure's message and code, cleared for the next check.
  std::pair<std::string, std::int32_t> failure() {
    // Text and code are copied before the clearing, so a test has to take each expected failure
    // before it provokes the next one.
    std::pair<std::string, std::int32_t> f(messages.text(), db->errorCode);
    clearMessages();
    return f;
  }

  std::uint32_t parent = 0;
  std::uint32_t child = 0;
  HSessionRecord a;
  HSessionRecord b;
};

using Failure = std::pair<std::string, std::int32_t>;

}  // namespace

TEST(RowOperations, UpdateKeepsTwoVersionsUntilTheTransactionEnds) {
  KeysDb e;
  const std::int32_t row = e.insert(e.a, e.parent, {1, 10});
  ASSERT_GE(row, 0);
  // In slot 1, for example, this is 0x80000, and the three stamps checked below are 0x80080000,
  // 0x80080001 and 0xC8080001.
  const std::uint32_t slot = static_cast<std::uint32_t>(e.a.slot) << 19;
  EXPECT_EQ(e.stamp(e.parent, row), 0x80000000u | slot | 0u);
  std::int32_t next = -1;
  ASSERT_EQ(e.update(e.a, e.parent, row, {1, 11}, &next), 1) << e.messages.text();
  EXPECT_EQ(e.stamp(e.parent, next), 0x80000000u | slot | 1u);
  // 0xC8000000 joins three marks: written by this open transaction, replaced, and linked to a
  // successor. The operation number is that of the update, not of the insert.
  EXPECT_EQ(e.stamp(e.parent, row), 0xC8000000u | slot | 1u);
  EXPECT_EQ(e.link(e.parent, row), e.element(e.parent, next));
  // Both versions are in the relation, yet the session sees key 1 once, because the replaced
  // version is hidden from it.
  EXPECT_EQ(e.seen(e.parent, e.a), (Values{1}));
  ASSERT_EQ(e.commit(e.a), 1);
  // Commit removes the replaced version, so the row lives on under its new number.
  EXPECT_EQ(e.rows(e.db->relationOf(e.parent)), (std::vector<std::int32_t>{next}));
  EXPECT_EQ(e.stamp(e.parent, next), 0u);
  EXPECT_EQ(e.value(e.parent, next, 2), 11);

  // A rolled-back update gives the old version back its stamp and link.
  std::int32_t third = -1;
  ASSERT_EQ(e.update(e.a, e.parent, next, {1, 12}, &third), 1);
  ASSERT_EQ(e.rollback(e.a), 1);
  EXPECT_EQ(e.rows(e.db->relationOf(e.parent)), (std::vector<std::int32_t>{next}));
  EXPECT_EQ(e.stamp(e.parent, next), 0u);
  // The link led to the third version while the update was open. It returns to 0, the reference
  // count of a row nobody refers to.
  EXPECT_EQ(e.link(e.parent, next), 0u);
  EXPECT_EQ(e.value(e.parent, next, 2), 11);
}

TEST(RowOperations, StatementTakesRowsByTheirStamps) {
  KeysDb e;
  const std::int32_t own = e.a.slot;
  const std::int32_t other = e.b.slot;
  auto stamp = [](std::uint32_t marks, std::int32_t slot, std::uint32_t op) {
    return marks | static_cast<std::uint32_t>(slot) << 19 | op;
  };
  const struct {
    std::uint32_t stamp;
    int result;
    int taken;
  } cases[] = {
      {0, 1, 1},                             // committed
      {0x18000000u, 1, 1},                   // committed, pinned and linked
      {stamp(0x20000000u, own, 3), 1, 1},    // locked by this transaction
      {stamp(0x20000000u, other, 3), 0, 0},  // locked by another
      {stamp(0x80000000u, other, 1), 0, 0},  // another's new row
      {stamp(0x40000000u, other, 1), 0, 0},  // another's old row
      {stamp(0x80000000u, own, 4), 1, 1},    // written before this statement
      {stamp(0x80000000u, own, 5), 1, 0},    // written by this statement
      {stamp(0xC8000000u, own, 2), 1, 0},    // marked old by this transaction
  };
  for (const auto& c : cases) {
    int taken = -1;
    // 5 is the operation at which the statement began. Own rows stamped 4 are taken and those
    // stamped 5 skipped, which keeps a statement from changing its own output; a row this
    // transaction marked old is skipped even with number 2. Skipping is a success with taken 0,
    // whereas another session's new, old or locked mark is a failure.
    EXPECT_EQ(takeRowForChange(*e.db, e.a, c.stamp, 5, taken), c.result) << std::hex << c.stamp;
    EXPECT_EQ(taken, c.taken) << std::hex << c.stamp;
    if (c.result == 0) {
      EXPECT_EQ(e.failure(), (Failure{"Row locked by another session\n", kErrorLocked}));
    }
  }
  // Slot 0 is a session like any other: its locks hold against slot 1.
  HSessionRecord zero = e.a.slot == 0 ? e.a : e.b;
  HSessionRecord one = e.a.slot == 0 ? e.b : e.a;
  int taken = -1;
  // The stamp is just 0x20000000, since slot 0 and operation 0 add no bits. The lock must be
  // recognised by its mark, not by a non-zero slot.
  EXPECT_EQ(takeRowForChange(*e.db, one, stamp(0x20000000u, zero.slot, 0), 1, taken), 0);
  EXPECT_EQ(e.failure(), (Failure{"Row locked by another session\n", kErrorLocked}));
}

TEST(RowOperations, TwoSessionsSeeOnlyCommittedWorkOfTheOther) {
  KeysDb e;
  const std::int32_t row = e.insert(e.a, e.parent, {1, 10});
  ASSERT_EQ(e.commit(e.a), 1);
  ASSERT_GE(e.insert(e.a, e.parent, {2, 20}), 0);
  std::int32_t next = -1;
  ASSERT_EQ(e.update(e.a, e.parent, row, {1, 11}, &next), 1);
  // The relation now holds the old key 1, then key 2, then the new key 1. Session a sees the last
  // two in that order, and b still sees the first.
  EXPECT_EQ(e.seen(e.parent, e.a), (Values{2, 1}));
  EXPECT_EQ(e.seen(e.parent, e.b), (Values{1}));
  EXPECT_EQ(e.value(e.parent, row, 2), 10);

  // Keys held by open work of another session are locked, committed ones
  // taken; neither failure leaves a trace.
  const std::int32_t counter = e.b.operationCounter;
  const std::size_t rows = e.rows(e.db->relationOf(e.parent)).size();
  // Key 2 belongs to a's uncommitted row, so b cannot know yet whether it will exist and gets a
  // lock error instead of a violation.
  EXPECT_EQ(e.insert(e.b, e.parent, {2, 0}), -1);
  EXPECT_EQ(e.failure(), (Failure{"Unique key P_PK is locked\n", kErrorLocked}));
  // Key 1 is committed, but a has an open update on its row, which also counts as locked for b.
  EXPECT_EQ(e.insert(e.b, e.parent, {1, 0}), -1);
  EXPECT_EQ(e.failure(), (Failure{"Unique key P_PK is locked\n", kErrorLocked}));
  // For a itself the key is certain, so the same value is a plain violation.
  EXPECT_EQ(e.insert(e.a, e.parent, {2, 0}), -1);
  EXPECT_EQ(e.failure(), (Failure{"Unique key P_PK violated\n", kErrorUniqueKeyViolated}));
  // The refused inserts must give back both the operation number and the row they may have placed.
  EXPECT_EQ(e.b.operationCounter, counter);
  EXPECT_EQ(e.rows(e.db->relationOf(e.parent)).size(), rows);
  ASSERT_EQ(e.commit(e.a), 1);
  EXPECT_EQ(e.insert(e.b, e.parent, {1, 0}), -1);
  EXPECT_EQ(e.failure(), (Failure{"Unique key P_PK violated\n", kErrorUniqueKeyViolated}));
  EXPECT_EQ(e.seen(e.parent, e.b), (Values{2, 1}));
}

TEST(RowOperations, TransactionLimit) {
  KeysDb e;
  // An operation number has 19 bits, so 0x7FFFF is the largest; one more would carry into the slot
  // at bit 19. The counter starts one below, which leaves room for a single insert.
  e.a.operationCounter = 0x7FFFE;
  ASSERT_GE(e.insert(e.a, e.parent, {1, 0}), 0);
  EXPECT_EQ(e.a.operationCounter, 0x7FFFF);
  const std::int32_t position = e.a.position;
  EXPECT_EQ(e.insert(e.a, e.parent, {2, 0}), -1);
  EXPECT_EQ(e.failure(), (Failure{"Transaction limit exceeded\n", kErrorFailed}));
  // The refusal comes without moving the counter or the session's position, so the earlier insert
  // can still be committed or rolled back.
  EXPECT_EQ(e.a.operationCounter, 0x7FFFF);
  EXPECT_EQ(e.a.position, position);
}

TEST(ForeignKeys, InsertChecksAndPinsTheReferencedRow) {
  KeysDb e;
  const std::int32_t p = e.insert(e.a, e.parent, {1, 0});
  ASSERT_EQ(e.commit(e.a), 1);
  EXPECT_EQ(e.insert(e.a, e.child, {1, 9}), -1);
  EXPECT_EQ(e.failure(), (Failure{"Referencial value is not found\n", kErrorReferenceViolated}));
  ASSERT_GE(e.insert(e.a, e.child, {2, std::nullopt}), 0);
  // Key 1 is free although the insert of {1, 9} used it, because the failed insert left no row
  // behind.
  ASSERT_GE(e.insert(e.a, e.child, {1, 1}), 0);
  // The parent carries a's pin and the count it will have.
  EXPECT_NE(e.stamp(e.parent, p) & 0x10000000u, 0u);
  // The same pin gives two answers. For b the reference is undecided and the row is locked; for a,
  // who made the reference, the delete is a violation.
  EXPECT_EQ(e.remove(e.b, e.parent, p), 0);
  EXPECT_EQ(e.failure(), (Failure{"Locked by integrity constraint\n", kErrorLocked}));
  EXPECT_EQ(e.remove(e.a, e.parent, p), 0);
  EXPECT_EQ(e.failure(), (Failure{"Integrity constraint violated\n", kErrorReferenceViolated}));
  ASSERT_EQ(e.commit(e.a), 1);
  EXPECT_EQ(e.stamp(e.parent, p), 0u);
  // Commit turns the pin into a count: the stamp returns to 0 and the link word holds 1 for the
  // one child row.
  EXPECT_EQ(e.link(e.parent, p), 1u);
  EXPECT_EQ(e.remove(e.b, e.parent, p), 0);
  EXPECT_EQ(e.failure(), (Failure{"Integrity constraint violated\n", kErrorReferenceViolated}));

  // Changing the referenced key is refused, other columns change freely.
  EXPECT_EQ(e.update(e.b, e.parent, p, {5, 0}), 0);
  EXPECT_EQ(e.failure(), (Failure{"Integrity constraint violated\n", kErrorReferenceViolated}));
  std::int32_t next = -1;
  ASSERT_EQ(e.update(e.b, e.parent, p, {1, 7}, &next), 1) << e.messages.text();
  ASSERT_EQ(e.commit(e.b), 1);
  // The count moves to the new version with the commit. Without that the parent could be deleted
  // while its child remains.
  EXPECT_EQ(e.link(e.parent, next), 1u);

  // Deleting the child releases the count at commit; a rollback restores it.
  const std::int32_t c = e.rows(e.db->relationOf(e.child)).back();
  ASSERT_EQ(e.value(e.child, c, 2), 1);
  ASSERT_EQ(e.remove(e.a, e.child, c), 1) << e.messages.text();
  ASSERT_EQ(e.rollback(e.a), 1);
  EXPECT_EQ(e.stamp(e.parent, next), 0u);
  EXPECT_EQ(e.link(e.parent, next), 1u);
  ASSERT_EQ(e.remove(e.a, e.child, c), 1);
  ASSERT_EQ(e.commit(e.a), 1);
  EXPECT_EQ(e.link(e.parent, next), 0u);
  // With the count at 0 the parent can go, although the child row with a NULL reference still
  // exists: NULL refers to nothing.
  ASSERT_EQ(e.remove(e.a, e.parent, next), 1) << e.messages.text();
  ASSERT_EQ(e.commit(e.a), 1);
  EXPECT_TRUE(e.seen(e.parent, e.b).empty());
}

TEST(ForeignKeys, RolledBackReferencesLeaveNoCount) {
  KeysDb e;
  const std::int32_t p = e.insert(e.a, e.parent, {1, 0});
  ASSERT_EQ(e.commit(e.a), 1);
  ASSERT_GE(e.insert(e.a, e.child, {1, 1}), 0);
  ASSERT_GE(e.insert(e.b, e.child, {2, 1}), 0);
  ASSERT_EQ(e.rollback(e.a), 1);
  // Both sessions pinned the same parent. The pin has to outlast a's rollback, because b's
  // reference is still open.
  EXPECT_NE(e.stamp(e.parent, p) & 0x10000000u, 0u);
  ASSERT_EQ(e.rollback(e.b), 1);
  EXPECT_EQ(e.stamp(e.parent, p), 0u);
  EXPECT_EQ(e.link(e.parent, p), 0u);
}

TEST(ForeignKeys, KeysOfOpenWorkAndBadValues) {
  KeysDb e;
  // Slot 0 is a real session: its uncommitted parent is locked for others.
  HSessionRecord& zero = e.a.slot == 0 ? e.a : e.b;
  HSessionRecord& one = e.a.slot == 0 ? e.b : e.a;
  ASSERT_GE(e.insert(zero, e.parent, {1, 0}), 0);
  EXPECT_EQ(e.insert(one, e.child, {1, 1}), -1);
  EXPECT_EQ(e.failure(), (Failure{"Table locked by transaction\n", kErrorLocked}));
  // The parent is zero's own uncommitted row, so the reference that was refused to the other
  // session is accepted here.
  ASSERT_GE(e.insert(zero, e.child, {1, 1}), 0) << e.messages.text();
  ASSERT_EQ(e.commit(zero), 1);

  // A table that refers to itself: T (C1 key, C2 -> T, C3), unique (C1, C3).
  const std::uint32_t t = e.createTable("T", 3);
  e.addKey("T", "T_PK", {1});
  // The last argument 1 declares a unique key; the calls without it declare primary keys.
  e.addKey("T", "T_U", {1, 3}, 1);
  e.addForeignKey("T", "T_FK", {2}, "T_PK");
  // C1 and C2 are both 1, so the row would refer to itself. It is refused with its own message
  // rather than as a missing value.
  EXPECT_EQ(e.insert(zero, t, {1, 1, 1}), -1);
  EXPECT_EQ(e.failure(), (Failure{"Record can not be referenced by itself\n", kErrorReferenceViolated}));
  const std::uint32_t u = e.createTable("U", 2);
  e.addKey("U", "U_PK", {1});
  e.addForeignKey("U", "U_FK", {1, 2}, "T_U");
  // T holds no row yet, since the insert above was refused, so the pair (5, 6) has nothing to
  // match.
  EXPECT_EQ(e.insert(zero, u, {5, 6}), -1);
  EXPECT_EQ(e.failure(), (Failure{"Referencial value is not found\n", kErrorReferenceViolated}));
  // The unique key covers C1 and C3, so this row offers 5 to T_FK and the pair (5, 6) to U_FK.
  const std::int32_t first = e.insert(zero, t, {5, std::nullopt, 6});
  ASSERT_GE(first, 0) << e.messages.text();
  ASSERT_GE(e.insert(zero, t, {7, 5, 8}), 0) << e.messages.text();
  ASSERT_GE(e.insert(zero, u, {5, 6}), 0) << e.messages.text();
  ASSERT_EQ(e.commit(zero), 1);
  // One count comes from row 7 of T through the primary key and one from U through the unique key;
  // both add up in the same link word.
  EXPECT_EQ(e.link(t, first), 2u);
  // A key of several columns has to be wholly NULL or wholly set. A mixed one is refused before
  // any lookup could tell whether it matches.
  EXPECT_EQ(e.insert(zero, u, {1, std::nullopt}), -1);
  EXPECT_EQ(e.failure(), (Failure{"Foreign key value can not have NULL and NOT NULL values simultaneously\n",
                                  kErrorReferenceViolated}));
}

TEST(ForeignKeys, KeysCreatedOverExistingRowsCheckThem) {
  KeysDb e;
  const std::int32_t p1 = e.insert(e.a, e.parent, {1, 0});
  const std::int32_t p2 = e.insert(e.a, e.parent, {2, 0});
  const std::uint32_t d = e.createTable("D", 2);
  ASSERT_GE(e.insert(e.a, d, {1, 7}), 0);
  ASSERT_GE(e.insert(e.a, d, {1, 7}), 0);
  ASSERT_GE(e.insert(e.a, d, {2, std::nullopt}), 0);
  ASSERT_GE(e.insert(e.a, d, {2, std::nullopt}), 0);
  const std::uint32_t f = e.createTable("F", 1);
  ASSERT_GE(e.insert(e.a, f, {1}), 0);
  ASSERT_GE(e.insert(e.a, f, {3}), 0);

  // Open work is refused, as are counts over it.
  e.addForeignKey("D", "D_FK", {1}, "P_PK");
  HForeignKeyList keys;
  ASSERT_EQ(loadForeignKeys(*e.db, d, keys), 1);
  ASSERT_EQ(keys.size(), 1u);
  std::vector<std::uint32_t> counted;
  // addForeignKey just records the key, even over existing rows. Checking and counting them is
  // this separate call, and the rows inserted above are still uncommitted.
  EXPECT_EQ(checkExistingReferences(*e.db, d, *keys[0], counted), 0);
  EXPECT_EQ(e.failure(), (Failure{"Table locked by transaction\n", kErrorLocked}));
  ASSERT_EQ(e.commit(e.a), 1);

  ASSERT_EQ(checkExistingReferences(*e.db, d, *keys[0], counted), 1) << e.messages.text();
  // Column C1 of D holds 1, 1, 2, 2, so each parent is counted twice.
  EXPECT_EQ(e.link(e.parent, p1), 2u);
  EXPECT_EQ(e.link(e.parent, p2), 2u);
  // counted remembers the parents that were counted, so the counts can be taken back if the key is
  // given up after all.
  ASSERT_EQ(uncountReferences(*e.db, counted), 1);
  EXPECT_EQ(e.link(e.parent, p1), 0u);

  // A row without its referenced row fails, and no count is left behind.
  e.addForeignKey("F", "F_FK", {1}, "P_PK");
  HForeignKeyList fKeys;
  ASSERT_EQ(loadForeignKeys(*e.db, f, fKeys), 1);
  ASSERT_EQ(fKeys.size(), 1u);
  // The value 1 in F has a parent but 3 has none. Whatever was counted for 1 must be undone before
  // the call returns. The code is kErrorFailed here, unlike the reference error of an insert.
  EXPECT_EQ(checkExistingReferences(*e.db, f, *fKeys[0], counted), 0);
  EXPECT_EQ(e.failure(), (Failure{"Referencial value is not found\n", kErrorFailed}));
  EXPECT_TRUE(counted.empty());
  EXPECT_EQ(e.link(e.parent, p1), 0u);
  EXPECT_EQ(e.link(e.parent, p2), 0u);

  // Keys of another shape are refused.
  HForeignKeyDesc wide = *keys[0];
  // Two own columns now stand against the single column of P_PK. The change is made to a copy, so
  // keys[0] keeps its shape for the next case.
  wide.ownColumns.push_back(wide.ownColumns[0]);
  EXPECT_EQ(checkExistingReferences(*e.db, d, wide, counted), 0);
  EXPECT_EQ(e.failure(), (Failure{"Unable to find match primary or unique key\n", kErrorFailed}));
  HForeignKeyDesc typed = *keys[0];
  typed.ownColumns[0].type = kTypeVarchar;
  EXPECT_EQ(checkExistingReferences(*e.db, d, typed, counted), 0);
  EXPECT_EQ(e.failure(), (Failure{"Unable to find match primary or unique key\n", kErrorFailed}));

  // A unique key over rows that already share a key is refused; NULL keys
  // never collide.
  e.addKey("D", "D_U", {2}, 1);
  HIndexList indexes;
  ASSERT_EQ(loadTableIndexes(*e.db, d, indexes), 1);
  ASSERT_EQ(indexes.size(), 1u);
  // The two rows with 7 in C2 collide. As with foreign keys, addKey accepted the key without
  // looking at the rows.
  EXPECT_EQ(checkExistingUniqueKey(*e.db, d, *indexes[0]), 0);
  EXPECT_EQ(e.failure(), (Failure{"Unique key D_U violated\n", kErrorUniqueKeyViolated}));
  e.addKey("D", "D_V", {1, 2}, 1);
  ASSERT_EQ(loadTableIndexes(*e.db, d, indexes), 1);
  ASSERT_EQ(indexes.size(), 2u);
  // D_V is the second index because it was added second. The pair (1, 7) occurs twice and
  // collides, while the two (2, NULL) rows do not count.
  EXPECT_EQ(checkExistingUniqueKey(*e.db, d, *indexes[1]), 0);
  EXPECT_EQ(e.failure(), (Failure{"Unique key D_V violated\n", kErrorUniqueKeyViolated}));
}

namespace {

// The rows of a table as a live cursor over its relation delivers them.
HRowSupplier relationCursor(EngineDb& e, std::uint32_t table, std::shared_ptr<HRelationIterator> it) {
  // The first call positions the iterator and later ones advance it. The iterator is shared, so
  // copies of the supplier continue from one position; e is held by reference and must outlive
  // them. A return of 0 is a failure, while the end of the rows is a success with atEnd set and
  // row and element left alone.
  return [&e, table, it, started = false](std::int32_t& row, std::uint32_t& element, int& atEnd) mutable {
    const int ok = started ? nextRow(e.storage(), *it) : firstRow(e.storage(), e.db->relationOf(table), *it);
    started = true;
    if (ok == 0) return 0;
    atEnd = it->atEnd(e.storage().wordsPerPage);
    if (atEnd == 0) {
      row = it->rowNumber(e.storage().wordsPerPage);
      element = it->current();
    }
    return 1;
  };
}

}  // namespace

TEST(StatementLoops, UpdateChangesEachRowOnce) {
  KeysDb e;
  for (int k = 1; k <= 3; ++k) ASSERT_GE(e.insert(e.a, e.parent, {k, 0}), 0);
  ASSERT_EQ(e.commit(e.a), 1);
  ASSERT_GE(e.insert(e.a, e.parent, {4, 0}), 0);
  const std::int32_t v = 99;
  const HTypedValue value{kTypeInteger, &v};
  const std::vector<HRowAssignment> set = {{"C2", 2, 1, &value}};
  HRowId id;
  std::int32_t count = -1;
  // The cursor reads the relation while the statement adds new versions to it, so it can come upon
  // rows the statement has just written. Those are skipped by their operation number.
  ASSERT_EQ(updateRows(*e.db, e.a, e.parent, relationCursor(e, e.parent, std::make_shared<HRelationIterator>()), set,
                       id, count),
            1)
      << e.messages.text();
  // Three committed rows and a's own open row give 4; a count above that would mean new versions
  // were updated again.
  EXPECT_EQ(count, 4);
  // Several rows changed, so there is no single row to name and the id stays empty.
  EXPECT_TRUE(id.isEmpty());
  std::vector<std::int32_t> second;
  for (std::int32_t row : e.rows(e.db->relationOf(e.parent)))
    if (rowVisibility(e.stamp(e.parent, row), true, e.a.slot, false) == HRowVisibility::kVisible)
      second.push_back(e.value(e.parent, row, 2));
  EXPECT_EQ(second, (Values{99, 99, 99, 99}));
  // Session b still reads the three old versions and knows nothing of key 4.
  EXPECT_EQ(e.seen(e.parent, e.b), (Values{1, 2, 3}));

  // One row changed: the statement names its new version.
  ASSERT_EQ(e.commit(e.a), 1);
  const std::int32_t one = e.rows(e.db->relationOf(e.parent)).front();
  bool given = false;
  // Delivers one row and then the end. given has to be set after atEnd was derived from it, or the
  // row would never be offered.
  HRowSupplier single = [&](std::int32_t& row, std::uint32_t& element, int& atEnd) {
    atEnd = given ? 1 : 0;
    row = one;
    element = e.element(e.parent, one);
    given = true;
    return 1;
  };
  ASSERT_EQ(updateRows(*e.db, e.a, e.parent, single, set, id, count), 1);
  EXPECT_EQ(count, 1);
  // The id pairs the table with the number of the new version, which differs from the number the
  // supplier gave.
  EXPECT_EQ(id.element, e.parent);
  EXPECT_EQ(e.value(e.parent, id.rowNumber, 1), e.value(e.parent, one, 1));
}

TEST(StatementLoops, FailedStatementLeavesNoTrace) {
  KeysDb e;
  // The last argument lists the NOT NULL columns, here C2.
  const std::uint32_t t = e.createTable("N", 2, {2});
  for (int k = 1; k <= 3; ++k) ASSERT_GE(e.insert(e.a, t, {k, k}), 0);
  ASSERT_EQ(e.commit(e.a), 1);
  ASSERT_GE(e.insert(e.a, t, {4, 4}), 0);
  ASSERT_EQ(executeSavepoint(*e.db, e.a, "mine"), 1);
  // Taken after the open insert and the savepoint, so the failed statement has to return to this
  // point and not to the start of the transaction.
  const std::int32_t counter = e.a.operationCounter;

  // NULL into a NOT NULL column on the last row, after three were changed.
  std::vector<HTypedValue> values(4);
  const std::vector<std::int32_t> numbers = {10, 20, 30};
  for (int i = 0; i < 3; ++i)
    values[static_cast<std::size_t>(i)] = {kTypeInteger, &numbers[static_cast<std::size_t>(i)]};
  values[3] = {kTypeInteger, nullptr};
  int visited = 0;
  auto it = std::make_shared<HRelationIterator>();
  HRowSupplier base = relationCursor(e, t, it);
  std::vector<HRowAssignment> set = {{"C2", 2, 0, nullptr}};
  HRowSupplier rows = [&](std::int32_t& row, std::uint32_t& element, int& atEnd) {
    const int ok = base(row, element, atEnd);
    // Changes the assigned value just before each row is handed over, so updateRows must read the
    // assignment anew for each row. visited runs from 0 to 3, and the fourth row gets the NULL,
    // before the cursor reaches any new version.
    if (ok != 0 && atEnd == 0 && e.value(t, row, 1) <= 4) set[0].value = &values[static_cast<std::size_t>(visited++)];
    return ok;
  };
  HRowId id;
  std::int32_t count = -1;
  EXPECT_EQ(updateRows(*e.db, e.a, t, rows, set, id, count), 0);
  EXPECT_EQ(e.failure(), (Failure{"Column C2 can not have NULL values\n", kErrorValueRefused}));
  // Three rows had been changed when the fourth failed, but an undone statement reports none.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(e.a.operationCounter, counter);
  std::vector<std::int32_t> kept;
  for (std::int32_t row : e.rows(e.db->relationOf(t)))
    if (rowVisibility(e.stamp(t, row), true, e.a.slot, false) == HRowVisibility::kVisible)
      kept.push_back(e.value(t, row, 2));
  // Row 4 is a's own uncommitted work from before the statement, so it has to survive along with
  // the three committed rows.
  EXPECT_EQ(kept, (Values{1, 2, 3, 4}));
  std::int32_t at = -1;
  std::uint32_t element = 0;
  // The savepoint set earlier is still there after the statement was undone, and it is found
  // although the case of its name differs.
  EXPECT_EQ(findSavepoint(*e.db, e.a, "MINE", at, element), 1);

  // DELETE stops at another session's open row and takes back what it did.
  std::int32_t theirs = e.insert(e.b, t, {5, 5});
  ASSERT_GE(theirs, 0);
  // The cursor passes a's four rows before it meets b's open row, so there are deletions to take
  // back when the statement fails.
  EXPECT_EQ(deleteRows(*e.db, e.a, t, relationCursor(e, t, std::make_shared<HRelationIterator>()), count), 0);
  EXPECT_EQ(e.failure(), (Failure{"Row locked by another session\n", kErrorLocked}));
  EXPECT_EQ(e.seen(t, e.a), (Values{1, 2, 3, 4}));
  ASSERT_EQ(e.commit(e.b), 1);
  ASSERT_EQ(deleteRows(*e.db, e.a, t, relationCursor(e, t, std::make_shared<HRelationIterator>()), count), 1);
  // After b's commit all five rows can be taken: three committed at the start, a's own row 4 and
  // b's row 5.
  EXPECT_EQ(count, 5);
  EXPECT_TRUE(e.seen(t, e.a).empty());
  // The deletes are still uncommitted, so b keeps seeing its rows; row 4 was never committed and
  // does not appear.
  EXPECT_EQ(e.seen(t, e.b), (Values{1, 2, 3, 5}));
  // The rollback undoes both the deletes and the insert of row 4, so b's view does not change.
  ASSERT_EQ(e.rollback(e.a), 1);
  EXPECT_EQ(e.seen(t, e.b), (Values{1, 2, 3, 5}));
}

TEST(RowOperations, RowLocksHoldUntilTheTransactionEnds) {
  KeysDb e;
  const std::int32_t row = e.insert(e.a, e.parent, {1, 0});
  ASSERT_EQ(e.commit(e.a), 1);
  ASSERT_EQ(lockRow(*e.db, e.a, e.parent, row, e.element(e.parent, row)), 1);
  const std::uint32_t locked = e.stamp(e.parent, row);
  // The operation number is 0 because the commit started a's count afresh. In slot 1, for example,
  // the stamp is 0x20080000.
  EXPECT_EQ(locked, 0x20000000u | static_cast<std::uint32_t>(e.a.slot) << 19);
  // A second lock of the same row changes and logs nothing.
  const std::int32_t counter = e.a.operationCounter;
  ASSERT_EQ(lockRow(*e.db, e.a, e.parent, row, e.element(e.parent, row)), 1);
  EXPECT_EQ(e.a.operationCounter, counter);

  // The other session still reads the row but may not change it.
  EXPECT_EQ(e.seen(e.parent, e.b), (Values{1}));
  // Reading and changing ask differently: seen passes over the lock, while this call, with its
  // last argument true, reports it.
  EXPECT_EQ(rowVisibility(locked, true, e.b.slot, true), HRowVisibility::kLockedByOther);
  int taken = -1;
  EXPECT_EQ(takeRowForChange(*e.db, e.b, locked, e.b.operationCounter, taken), 0);
  EXPECT_EQ(e.failure(), (Failure{"Row locked by another session\n", kErrorLocked}));
  std::int32_t count = -1;
  // Offers the locked row once and then the end, so the refusal comes through the whole DELETE
  // path and not just from takeRowForChange.
  HRowSupplier once = [&, given = false](std::int32_t& r, std::uint32_t& element, int& atEnd) mutable {
    atEnd = given ? 1 : 0;
    r = row;
    element = e.element(e.parent, row);
    given = true;
    return 1;
  };
  EXPECT_EQ(deleteRows(*e.db, e.b, e.parent, once, count), 0);
  EXPECT_EQ(e.failure(), (Failure{"Row locked by another session\n", kErrorLocked}));
  // The refused delete must not disturb the holder's lock, so the stamp is compared as a whole.
  EXPECT_EQ(e.stamp(e.parent, row), locked);

  // The locking transaction may change it; its end clears every mark.
  ASSERT_EQ(e.update(e.a, e.parent, row, {1, 5}), 1);
  // Undoes the update and the lock beneath it in one go, which is why the stamp is 0 and not the
  // lock mark again.
  ASSERT_EQ(e.rollback(e.a), 1);
  EXPECT_EQ(e.stamp(e.parent, row), 0u);
  ASSERT_EQ(lockRow(*e.db, e.a, e.parent, row, e.element(e.parent, row)), 1);
  // A lock without any change is released by a commit as well.
  ASSERT_EQ(e.commit(e.a), 1);
  EXPECT_EQ(e.stamp(e.parent, row), 0u);
}
