/*
 * Runs the row sources of a query plan over small tables made for each test and checks the rows
 * they give, who owns the values, and what happens on failure. A test inserts rows, builds a
 * source, opens it with its parameters and fetches until atEnd is set, often followed by a rewind
 * or a second open. fetch returns 0 on failure but 1 with atEnd set at the end, so the two
 * outcomes are checked apart. Scans lend the elements stored in the table, while joins,
 * projections and generators hand out values the reader must free. Ownership is proved by freeing
 * an element again and expecting the allocator to refuse with 0.
 */
#include "dbengine/sql/execution/HRowSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/sql/execution/HExpression.h"
#include "dbengine/sql/execution/HIndexScan.h"
#include "dbengine/sql/execution/HNestedLoopJoin.h"
#include "dbengine/sql/execution/HProjection.h"
#include "dbengine/sql/execution/HRowIdLookup.h"
#include "dbengine/sql/execution/HSingleRowSource.h"
#include "dbengine/sql/execution/HSortSource.h"
#include "dbengine/sql/execution/HTableScan.h"
#include "dbengine/sql/execution/sqlFunctions.h"
#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HRowId.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/orderedIndexes.h"
#include "dbengine/storage/pageLists.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/rowStamps.h"
#include "dbengine/storage/typedValues.h"
#include "tests/dbengine/sql/RowSourceReading.h"
#include "tests/dbengine/storage/StorageFixture.h"

namespace {

constexpr std::uint32_t kTable = 0x1234;
// Must differ from slot 5, which the tests stamp on rows of another session.
constexpr int kReaderSlot = 3;

HSessionRecord readerSession() {
  HSessionRecord session;
  session.slot = kReaderSlot;
  return session;
}
// Passed to a read to apply the visibility rules of slot 3; a null session reads without them.
const HSessionRecord kReader = readerSession();

// Row words: stamp, link, then column 1 (INTEGER) at word 2 and column 2
// (VARCHAR) at word 3.
struct Table : TestDatabase {
  // The base class has set up storage by the time this body runs. Tests still check created before
  // they use the relation.
  Table() { relation = createRelation(storage); }

  // Creates the record first and then enters it in the relation, which assigns the row number,
  // counted from 0 in insertion order. The default stamp 0 makes a committed row; other stamps
  // mark it as inserted, deleted or locked by a session. The result stays -1 if no number was
  // assigned.
  std::int32_t insert(std::int32_t number, const char* text, std::uint32_t stamp = 0) {
    const HTypedValue values[] = {{kTypeInteger, &number}, {kTypeVarchar, text}};
    const std::uint32_t record = createRecord(storage, values, 2, stamp);
    std::int32_t row = -1;
    EXPECT_NE(record, 0u);
    EXPECT_EQ(insertRow(storage, relation, record, row), 1);
    return row;
  }

  // A failed read is reported as a test failure and yields 0, so a 0 from here is only meaningful
  // when that check passed.
  std::int32_t integerAt(std::uint32_t element) {
    std::int32_t value = 0;
    EXPECT_TRUE(readInteger(storage, element, value));
    return value;
  }

  // The text is copied into the string while the element is still locked, so the result stays
  // valid after the lock ends on return.
  std::string textAt(std::uint32_t element) {
    HLockedElement e(*storage.alloc, element);
    return e ? std::string(reinterpret_cast<const char*>(e.bytes())) : std::string("<none>");
  }

  // Reads the source to its end and collects one output column. A fetch that fails shows up as a
  // final -1, which lets a test tell a failure from an ordinary end.
  std::vector<std::int32_t> numbers(HRowSource& source, int column, const HSessionRecord* session = nullptr) {
    return integerColumn(storage, source, column, session);
  }

  // The caller takes ownership, either in a unique_ptr or by handing the scan to a join or
  // projection. Codes 2 and 3 are the word positions of the two stored values, and the output
  // columns follow the order of the codes.
  HTableScan* scan(std::vector<std::int32_t> codes = {2, 3}) { return new HTableScan(kTable, relation, codes); }

  std::uint32_t relation = 0;
};

// Gives the first entry with this name, whatever its result type, or -1 if there is none.
int functionNumber(const char* name) {
  for (int i = 0; i < sqlFunctionCount(); ++i)
    if (std::string(sqlFunction(i)->name) == name) return i;
  return -1;
}

// A source of owned INTEGER values, one column, that may fail at a row.
struct OwnedNumbers : HRowSource {
  // The default failAt of -1 is out of reach, because next starts at 0 and only grows.
  OwnedNumbers(std::vector<std::int32_t> values, int failAt = -1) : values(std::move(values)), failAt(failAt) {}
  int columnCount() const override { return 1; }
  void outputTypes(std::vector<std::int32_t>& types) const override { types.assign(1, kTypeInteger); }
  int rewind(HStorage&) override {
    next = 0;
    return 1;
  }
  // The failure test comes before the end test, so a failAt equal to the number of values fails
  // instead of ending. With values {1, 2, 3} and failAt 2, two rows are given and the third fetch
  // returns 0.
  int fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord*) override {
    atEnd = 0;
    if (next == failAt) return 0;
    if (next == static_cast<int>(values.size())) {
      atEnd = 1;
      return 1;
    }
    const std::uint32_t element = storeInteger(storage, values[static_cast<std::size_t>(next++)]);
    handedOut.push_back(element);
    row.assign(1, element);
    return 1;
  }
  std::vector<std::int32_t> values;
  int failAt;
  int next = 0;
  // Keeps the number of each element made, also across rewinds, so that a test can check
  // afterwards that the consumer freed them.
  std::vector<std::uint32_t> handedOut;
};

// An argument whose evaluation fails.
struct Failing : HExpression {
  Failing() : HExpression(kTypeInteger) {}
  // Leaves element at 0, so the caller has no value of this item to free, only those of items
  // evaluated before it.
  int evaluate(HStorage&, std::uint32_t& element, const std::uint32_t*) override {
    element = 0;
    return 0;
  }
};

}  // namespace

TEST(HTableScan, EmptyTableEndsAtOnce) {
  Table t;
  ASSERT_TRUE(t.created);
  HTableScan scan(kTable, t.relation, {2});
  ASSERT_EQ(scan.open(t.storage, {}), 1);
  // An empty result also rules out a failed fetch, which would have added a -1.
  EXPECT_TRUE(t.numbers(scan, 0).empty());
}

TEST(HTableScan, ColumnsRowNumbersElementsAndFilter) {
  Table t;
  ASSERT_TRUE(t.created);
  for (int i = 0; i < 5; ++i) t.insert(i * 10, "x");
  // The order differs from the storage order on purpose: text, row number, element, integer. Row
  // slots 0 to 3 must follow this list.
  std::unique_ptr<HTableScan> scan(t.scan({3, kRowNumberCode, kRowElementCode, 2}));
  ASSERT_EQ(scan->open(t.storage, {}), 1);
  HRowValues row;
  int atEnd = 0;
  ASSERT_EQ(scan->fetch(t.storage, row, atEnd, nullptr), 1);
  ASSERT_EQ(row.size(), 4u);
  EXPECT_EQ(t.textAt(row[0]), "x");
  // The slot holds the row number itself and not an element that contains it, so it is compared
  // directly instead of through integerAt.
  EXPECT_EQ(static_cast<std::int32_t>(row[1]), 0);
  std::uint32_t element = 0;
  ASSERT_EQ(getRow(t.storage, t.relation, 0, element), 1);
  EXPECT_EQ(row[2], element);
  EXPECT_EQ(t.integerAt(row[3]), 0);

  // column 1 = :0, and a rewind starts over.
  const std::int32_t wanted = 30;
  // The list holds the address of wanted, so the variable has to stay alive while the scan uses
  // it.
  HParameterList parameters = {&wanted};
  // The filter names the column by its word code 2, not by its output position 3. Of the values 0,
  // 10, 20, 30 and 40 only 30 passes.
  scan->setFilter(new HComparePredicate(2, kTypeInteger, HSqlValue::parameter(0, kTypeInteger)));
  ASSERT_EQ(scan->open(t.storage, parameters), 1);
  EXPECT_EQ(t.numbers(*scan, 3), std::vector<std::int32_t>{30});
  ASSERT_EQ(scan->rewind(t.storage), 1);
  EXPECT_EQ(t.numbers(*scan, 3), std::vector<std::int32_t>{30});
}

TEST(HTableScan, RowsExistForTheReaderByTheirStamps) {
  struct Case {
    const char* what;
    std::uint32_t marks;
    int slot;
    bool visible;
  };
  // The second row's marks and slot vary while the first row is committed. An open insert exists
  // only for its own session, an open delete is gone only for its own session, and a lock hides
  // nothing from a plain read.
  const Case cases[] = {
      {"committed row", 0, 0, true},
      {"another session's open insert", kStampNew, 5, false},
      {"another session's open delete", kStampOld, 5, true},
      {"another session's lock", kStampLocked, 5, true},
      {"own open insert", kStampNew, kReaderSlot, true},
      {"own open delete", kStampOld, kReaderSlot, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table t;
    ASSERT_TRUE(t.created);
    t.insert(1, "a");
    t.insert(2, "b", makeStamp(c.marks, c.slot, 1));
    std::unique_ptr<HTableScan> scan(t.scan());
    ASSERT_EQ(scan->open(t.storage, {}), 1);
    const std::vector<std::int32_t> expected =
        c.visible ? std::vector<std::int32_t>{1, 2} : std::vector<std::int32_t>{1};
    // The reader has slot 3, so the cases stamped with slot 5 belong to someone else.
    EXPECT_EQ(t.numbers(*scan, 0, &kReader), expected);
    // The engine's own reads see every row.
    ASSERT_EQ(scan->rewind(t.storage), 1);
    EXPECT_EQ(t.numbers(*scan, 0, nullptr), (std::vector<std::int32_t>{1, 2}));
  }
}

TEST(HTableScan, LockingReadStopsAtAnotherSessionsMarkedRow) {
  for (std::uint32_t marks : {kStampLocked, kStampOld}) {
    Table t;
    ASSERT_TRUE(t.created);
    t.insert(1, "a");
    t.insert(2, "b", makeStamp(marks, 5, 1));
    t.insert(3, "c", makeStamp(marks, kReaderSlot, 1));
    std::unique_ptr<HTableScan> scan(t.scan());
    // Turns the scan into a locking read, for which another session's mark is a conflict instead
    // of a question of visibility.
    scan->lock = 1;
    ASSERT_EQ(scan->open(t.storage, {}), 1);
    // Row 1 is given, the fetch of row 2 fails on the mark of slot 5, and the -1 stands for that
    // failure. The scan does not skip ahead to row 3.
    EXPECT_EQ(t.numbers(*scan, 0, &kReader), (std::vector<std::int32_t>{1, -1}));
    EXPECT_EQ(scan->status, 5);
    EXPECT_TRUE(t.said("Row locked by another session\n"));
    // Reopened, the status is clear again; without the lock flag the row is read.
    scan->lock = 0;
    // Opening again is what clears the status left by the failed read.
    ASSERT_EQ(scan->open(t.storage, {}), 1);
    EXPECT_EQ(scan->status, 0);
    // The own session's deleted row is gone for it; its locked row is not.
    const std::vector<std::int32_t> expected =
        marks == kStampOld ? std::vector<std::int32_t>{1, 2} : std::vector<std::int32_t>{1, 2, 3};
    EXPECT_EQ(t.numbers(*scan, 0, &kReader), expected);
  }
}

TEST(HNestedLoopJoin, EveryInnerRowForEachOuterRowAndKeysIntoTheOuterRow) {
  Table t;
  ASSERT_TRUE(t.created);
  for (int i = 1; i <= 3; ++i) t.insert(i, "x");
  // A cross join keeping the outer's one column, then the inner's two.
  HNestedLoopJoin cross(t.scan({2}), t.scan({2, 2}), 1);
  // One column kept from the outer plus two from the inner.
  ASSERT_EQ(cross.columnCount(), 3);
  ASSERT_EQ(cross.open(t.storage, {}), 1);
  std::vector<std::int32_t> pairs;
  HRowValues row;
  for (int atEnd = 0;;) {
    row.clear();
    ASSERT_EQ(cross.fetch(t.storage, row, atEnd, nullptr), 1);
    if (atEnd) break;
    // Packs a pair into one number, outer value in the tens: outer 2 with inner 3 gives 23. The
    // full list of nine shows that the inner scan starts over for each outer row and that the
    // outer changes slowest.
    pairs.push_back(t.integerAt(row[0]) * 10 + t.integerAt(row[1]));
  }
  EXPECT_EQ(pairs, (std::vector<std::int32_t>{11, 12, 13, 21, 22, 23, 31, 32, 33}));

  // An equality join: the inner filter reads the outer row's slot.
  HTableScan* inner = t.scan({2});
  // The join has to exist before the inner filter can be built, because the filter refers to a
  // slot inside the join. That is why inner is kept as a plain pointer although the join owns it.
  auto* join = new HNestedLoopJoin(t.scan({2}), inner, 1);
  // Refers to the slot and not to a value, so the same filter compares with whatever outer row is
  // current when the inner is read again.
  inner->setFilter(new HComparePredicate(2, kTypeInteger, HSqlValue::reference(join->outerSlot(0), kTypeInteger)));
  std::unique_ptr<HRowSource> owner(join);
  ASSERT_EQ(join->open(t.storage, {}), 1);
  EXPECT_EQ(t.numbers(*join, 1), (std::vector<std::int32_t>{1, 2, 3}));
  // Only one outer column is kept, so slot 0 is the last one and a higher index gives null.
  EXPECT_EQ(join->outerSlot(1), nullptr);
}

TEST(HNestedLoopJoin, OwnedOuterValuesAreCopiedPerRowAndFreed) {
  Table t;
  ASSERT_TRUE(t.created);
  t.insert(7, "x");
  t.insert(8, "y");
  auto* outer = new OwnedNumbers({1, 2});
  HNestedLoopJoin join(outer, t.scan({2}), 1);
  std::vector<std::int32_t> types;
  join.outputTypes(types);
  // The join takes over the type of an owned outer column, while -1 marks the scan's column as
  // lent. freeOwnedValues goes by these types, so the elements stored in the table are left alone.
  EXPECT_EQ(types, (std::vector<std::int32_t>{kTypeInteger, -1}));
  ASSERT_EQ(join.open(t.storage, {}), 1);
  HRowValues first;
  HRowValues second;
  int atEnd = 0;
  ASSERT_EQ(join.fetch(t.storage, first, atEnd, nullptr), 1);
  // Both rows come from outer value 1, paired with inner values 7 and 8, which is the case where
  // sharing one element would free it twice.
  ASSERT_EQ(join.fetch(t.storage, second, atEnd, nullptr), 1);
  // Each output row owns its own copy of the outer value.
  EXPECT_NE(first[0], second[0]);
  // The reader's copy is also distinct from the outer's own element, so the join can free that one
  // without harming rows already handed out.
  EXPECT_NE(first[0], outer->handedOut[0]);
  EXPECT_EQ(t.integerAt(first[0]), 1);
  EXPECT_EQ(t.integerAt(second[0]), 1);
  freeOwnedValues(t.storage, first, types);
  freeOwnedValues(t.storage, second, types);
  // Only two rows were read, so the outer value in use has to be released by the close and not by
  // moving on to the next outer row.
  join.close(t.storage);
  // The outer values went with the join: freeing them again is refused.
  for (std::uint32_t element : outer->handedOut) EXPECT_EQ(t.alloc().free(element), 0);
}

TEST(HNestedLoopJoin, EmptyInnerYieldsNothingAndFreesTheOuterValues) {
  Table t;
  ASSERT_TRUE(t.created);
  auto* outer = new OwnedNumbers({1, 2, 3});
  HNestedLoopJoin join(outer, t.scan({2}), 1);
  ASSERT_EQ(join.open(t.storage, {}), 1);
  EXPECT_TRUE(t.numbers(join, 0).empty());
  // The join asks for all three outer rows even though none finds a partner, so each value has to
  // be freed without ever reaching an output row.
  ASSERT_EQ(outer->handedOut.size(), 3u);
  for (std::uint32_t element : outer->handedOut) EXPECT_EQ(t.alloc().free(element), 0);
}

TEST(HProjection, ItemsOverTheChildRowAndAFailingItem) {
  Table t;
  ASSERT_TRUE(t.created);
  t.insert(4, "abc");
  t.insert(5, "de");
  HProjection projection(t.scan());
  auto* upper = new HFunctionCall(functionNumber("UPPER"));
  // Index 1 counts positions in the child's row, from 0, and not word codes: the scan gives the
  // integer at 0 and the text at 1.
  upper->addArgument(new HColumnExpression(kTypeVarchar, 1));
  projection.addItem(upper);
  // A call without a function number passes its single argument through, here as a new element
  // with the same value.
  auto* plain = new HFunctionCall();
  plain->addArgument(new HColumnExpression(kTypeInteger, 0));
  projection.addItem(plain);
  ASSERT_EQ(projection.columnCount(), 2);
  ASSERT_EQ(projection.open(t.storage, {}), 1);
  HRowValues row;
  int atEnd = 0;
  ASSERT_EQ(projection.fetch(t.storage, row, atEnd, nullptr), 1);
  ASSERT_EQ(row.size(), 2u);
  EXPECT_EQ(t.textAt(row[0]), "ABC");
  EXPECT_EQ(t.integerAt(row[1]), 4);
  // The values are new elements, not the stored ones.
  freeValue(t.storage, row[0], kTypeVarchar);
  freeValue(t.storage, row[1], kTypeInteger);

  // A failing second item fails the fetch and frees the first one's value.
  HProjection broken(t.scan());
  auto* good = new HFunctionCall();
  good->addArgument(new HColumnExpression(kTypeInteger, 0));
  broken.addItem(good);
  auto* bad = new HFunctionCall();
  // The failing item is added second, so the first item's value already exists when the evaluation
  // breaks off and has to be freed.
  bad->addArgument(new Failing);
  broken.addItem(bad);
  ASSERT_EQ(broken.open(t.storage, {}), 1);
  // Filled with a stale entry so that the empty row afterwards proves the failing fetch cleared
  // it.
  row.assign(1, 99);
  EXPECT_EQ(broken.fetch(t.storage, row, atEnd, nullptr), 0);
  EXPECT_TRUE(row.empty());
}

TEST(materialiseRows, StoresRecordsWithRowIdsAndFreesAllOnFailure) {
  Table t;
  ASSERT_TRUE(t.created);
  const std::int32_t types[] = {kTypeInteger};

  // No row: a list with a count of 0.
  OwnedNumbers none({});
  std::uint32_t list = 0;
  // A start value other than 0 shows that the call itself writes the count.
  std::uint32_t count = 99;
  ASSERT_EQ(materialiseRows(t.storage, list, count, none, nullptr, types, 0), 1);
  EXPECT_NE(list, 0u);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(freePageList(t.storage, list, nullptr), 1);

  // Rows of a scan with their row ids: the two words after the values.
  t.insert(5, "a");
  t.insert(6, "b");
  std::unique_ptr<HTableScan> scan(t.scan({2, kRowElementCode, kRowNumberCode}));
  ASSERT_EQ(scan->open(t.storage, {}), 1);
  // The types cover only the one value; the last argument says that two row id words follow it in
  // the source row.
  ASSERT_EQ(materialiseRows(t.storage, list, count, *scan, nullptr, types, 1), 1);
  EXPECT_EQ(count, 2u);
  HPageListCursor cursor;
  ASSERT_EQ(cursor.open(t.storage, list, count), 1);
  for (std::int32_t rowNumber : {0, 1}) {
    std::uint32_t record = 0;
    int atEnd = 0;
    ASSERT_EQ(cursor.read(record, atEnd), 1);
    std::uint32_t stored = 0;
    ASSERT_EQ(getRow(t.storage, t.relation, rowNumber, stored), 1);
    HLockedElement e(t.alloc(), record);
    ASSERT_TRUE(e);
    // The record stores the row id in words 0 and 1, where a table row has its stamp and link, and
    // the values from word 2 on. Row 1 thus reads as its table element, 1 and the value 6.
    EXPECT_EQ(dataFile::wordAt(e.bytes(), 0), stored);
    EXPECT_EQ(dataFile::wordAt(e.bytes(), 1), static_cast<std::uint32_t>(rowNumber));
    EXPECT_EQ(t.integerAt(dataFile::wordAt(e.bytes(), 2)), 5 + rowNumber);
  }
  cursor.close();
  // The scan lent its values: the records are let go without freeing them.
  EXPECT_EQ(freePageList(t.storage, list, nullptr), 1);

  // A failing fetch after two rows: no list, and the stored rows' values are freed.
  OwnedNumbers failing({1, 2, 3}, 2);
  // Values 1 and 2 are stored before the third fetch fails. The variable list still holds the
  // number of the list freed above, so the 0 expected next shows that it is reset.
  ASSERT_EQ(materialiseRows(t.storage, list, count, failing, nullptr, types, 0), 0);
  EXPECT_EQ(list, 0u);
  for (std::uint32_t element : failing.handedOut) EXPECT_EQ(t.alloc().free(element), 0);
}

TEST(HRowIdLookup, TheNamedRowAgainAfterEachRewindAndBadIdsRefused) {
  Table t;
  ASSERT_TRUE(t.created);
  t.insert(1, "a");
  t.insert(2, "b");
  // Row numbers count from 0, so this names the second row, whose value is 2.
  const HRowId id{kTable, 1};
  HParameterList parameters = {&id};
  HRowIdLookup lookup(kTable, t.relation, {2}, HSqlValue::parameter(0, kTypeRowId));
  ASSERT_EQ(lookup.open(t.storage, parameters), 1);
  EXPECT_EQ(t.numbers(lookup, 0), std::vector<std::int32_t>{2});
  // As the inner side of a join it gives its row for every outer row.
  ASSERT_EQ(lookup.rewind(t.storage), 1);
  EXPECT_EQ(t.numbers(lookup, 0), std::vector<std::int32_t>{2});

  // An id of another table, a negative row number in the right table, and table 0 with a negative
  // row. All are refused at open, before any fetch.
  const HRowId bad[] = {{kTable + 1, 0}, {kTable, -1}, {0, -1}};
  for (const HRowId& wrong : bad) {
    HParameterList wrongParameters = {&wrong};
    HRowIdLookup refused(kTable, t.relation, {2}, HSqlValue::parameter(0, kTypeRowId));
    EXPECT_EQ(refused.open(t.storage, wrongParameters), 0);
    EXPECT_TRUE(t.said("Invalid ROWID value\n"));
  }

  // A row the reader cannot see is no row; a deleted row fails the fetch.
  t.insert(3, "c", makeStamp(kStampNew, 5, 1));
  const HRowId hidden{kTable, 2};
  HParameterList hiddenParameters = {&hidden};
  HRowIdLookup invisible(kTable, t.relation, {2}, HSqlValue::parameter(0, kTypeRowId));
  ASSERT_EQ(invisible.open(t.storage, hiddenParameters), 1);
  // Empty and not -1: the row belongs to an open insert of slot 5, and for the reader this is an
  // ordinary end.
  EXPECT_TRUE(t.numbers(invisible, 0, &kReader).empty());
  ASSERT_EQ(deleteRow(t.storage, t.relation, 2, nullptr), 1);
  // The rewind keeps the row id taken at open, so the lookup now meets a row that has been deleted
  // in the meantime.
  ASSERT_EQ(invisible.rewind(t.storage), 1);
  EXPECT_EQ(t.numbers(invisible, 0), std::vector<std::int32_t>{-1});
}

TEST(HSingleRowSource, ConsecutiveValuesPerColumnThenEndAndTheNextOnRewind) {
  Table t;
  ASSERT_TRUE(t.created);
  const std::int32_t start = 41;
  // The integer in the generator record is the next value to hand out, so the first draw gives 41
  // itself.
  const HTypedValue values[] = {{kTypeVarchar, "GEN"}, {kTypeInteger, &start}};
  const std::uint32_t generator = createRecord(t.storage, values, 2, 0);
  ASSERT_NE(generator, 0u);
  // NEXT_VALUE read twice in one statement.
  HSingleRowSource source(generator, {kRowNumberCode, kRowNumberCode});
  std::vector<std::int32_t> types;
  source.outputTypes(types);
  EXPECT_EQ(types, (std::vector<std::int32_t>{kTypeInteger, kTypeInteger}));
  ASSERT_EQ(source.open(t.storage, {}), 1);
  HRowValues row;
  int atEnd = 0;
  ASSERT_EQ(source.fetch(t.storage, row, atEnd, nullptr), 1);
  ASSERT_EQ(row.size(), 2u);
  EXPECT_EQ(t.integerAt(row[0]), 41);
  EXPECT_EQ(t.integerAt(row[1]), 42);
  // The drawn numbers are elements made for this row, unlike a scan's lent ones, so the reader
  // frees them by their types.
  freeOwnedValues(t.storage, row, types);
  // Reaching the end must not draw a number. The row after the rewind is 43 and 44, so the 44
  // expected in column 1 would be off if it did.
  ASSERT_EQ(source.fetch(t.storage, row, atEnd, nullptr), 1);
  EXPECT_EQ(atEnd, 1);
  ASSERT_EQ(source.rewind(t.storage), 1);
  EXPECT_EQ(t.numbers(source, 1), std::vector<std::int32_t>{44});
}

TEST(HIndexScan, EqualKeysInRowOrderNoMatchAndKeysFromAnOuterRow) {
  TestDatabase db;
  ASSERT_TRUE(db.created);
  // A catalog row for the table: its name in word 2 and a relation in word 3, empty until rows are
  // stored.
  const HTypedValue catalog[] = {{kTypeVarchar, "T"}, {kTypeRelation, nullptr}};
  const std::uint32_t tableRow = createRecord(db.storage, catalog, 2, 0);
  ASSERT_NE(tableRow, 0u);
  for (std::int32_t i = 0; i < 12; ++i) {
    // Twelve rows with the keys 0, 1, 2 repeating, so each key has four rows and i % 3 gives the
    // key back from the second value.
    const std::int32_t k = i % 3;
    const HTypedValue values[] = {{kTypeInteger, &k}, {kTypeInteger, &i}};
    std::int32_t row = -1;
    std::uint32_t record = 0;
    ASSERT_EQ(storeRow(db.storage, tableRow, values, 2, 0, row, record), 1);
  }
  const HColumnDesc keys[] = {{HString(), kTypeInteger, 1, 1}};
  // Built after the rows are stored, so the index has to take in rows that already exist.
  std::uint32_t handle = buildIndex(db.storage, tableRow, keys);
  ASSERT_NE(handle, 0u);
  const std::int32_t zero = 0;
  const HTypedValue indexValues[] = {{kTypeVarchar, "I"}, {kTypeInteger, &zero}, {kTypeIndex, &handle}};
  const std::uint32_t indexRow = createRecord(db.storage, indexValues, 3, 0);
  ASSERT_NE(indexRow, 0u);

  auto read = [&db](HRowSource& source, int column) { return integerColumn(db.storage, source, column); };

  struct Case {
    std::int32_t key;
    std::vector<std::int32_t> seconds;
  };
  // Key 1 belongs to the rows with i = 1, 4, 7 and 10, given in row order. Key 3 is above every
  // stored key and must end without a row instead of failing.
  const Case cases[] = {{1, {1, 4, 7, 10}}, {2, {2, 5, 8, 11}}, {3, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    HIndexScan scan(tableRow, indexRow, {3});
    scan.addKey(kTypeInteger, 1, HSqlValue::parameter(0, kTypeInteger));
    HParameterList parameters = {&c.key};
    ASSERT_EQ(scan.open(db.storage, parameters), 1);
    EXPECT_EQ(read(scan, 0), c.seconds);
    // The rewind seeks the same key again without a new open or new parameters.
    ASSERT_EQ(scan.rewind(db.storage), 1);
    EXPECT_EQ(read(scan, 0), c.seconds);
    scan.close(db.storage);
  }

  // An index join: for each outer row the inner seeks the outer's key.
  std::uint32_t relation = 0;
  {
    HLockedElement e(db.alloc(), tableRow);
    // Storing rows has filled in the relation, so it is read only now. The enclosing block ends
    // the lock on the catalog row before the join starts reading.
    relation = dataFile::wordAt(e.bytes(), 3);
  }
  auto* inner = new HIndexScan(tableRow, indexRow, {3});
  HNestedLoopJoin join(new HTableScan(tableRow, relation, {2}), inner, 1);
  // As with a join filter, the key refers to the outer slot and can be added only once the join
  // exists. Each rewind of the inner then seeks the current outer key.
  inner->addKey(kTypeInteger, 1, HSqlValue::reference(join.outerSlot(0), kTypeInteger));
  ASSERT_EQ(join.open(db.storage, {}), 1);
  std::vector<std::int32_t> matches;
  HRowValues row;
  for (int atEnd = 0;;) {
    row.clear();
    ASSERT_EQ(join.fetch(db.storage, row, atEnd, nullptr), 1);
    if (atEnd) break;
    std::int32_t k = 0;
    std::int32_t second = 0;
    ASSERT_TRUE(readInteger(db.storage, row[0], k));
    ASSERT_TRUE(readInteger(db.storage, row[1], second));
    // Shows that the inner row belongs to the outer key it was joined with, which the total count
    // alone would not.
    EXPECT_EQ(second % 3, k);
    matches.push_back(second);
  }
  // Each of the 12 outer rows meets the 4 rows of its key.
  EXPECT_EQ(matches.size(), 48u);
  join.close(db.storage);
}

TEST(HProjection, RowIdIsReturnedAsTheRowNumberAndSortsAsOne) {
  Table t;
  ASSERT_TRUE(t.created);
  for (std::int32_t value : {40, 30, 20, 10}) t.insert(value, "x");
  // Removes value 30. The others keep their numbers: 40 at row 0, 20 at row 2 and 10 at row 3.
  ASSERT_EQ(deleteRow(t.storage, t.relation, 1, nullptr), 1);

  // SELECT ROWID, x ... ORDER BY the given column.
  auto query = [&t](int orderBy) {
    auto* projection = new HProjection(t.scan({kRowNumberCode, 2}));
    auto* rowId = new HFunctionCall();
    // Slot 0 holds a bare row number, not an element. The expression makes an INTEGER element from
    // it, so the sort can compare and store it like any other value.
    rowId->addArgument(new HRowNumberExpression(0));
    projection->addItem(rowId);
    auto* value = new HFunctionCall();
    value->addArgument(new HColumnExpression(kTypeInteger, 1));
    projection->addItem(value);
    HColumnDesc key;
    key.type = kTypeInteger;
    // Key positions count from 1 over the projected columns: 1 is the row id and 2 the value.
    key.position = orderBy;
    return std::make_unique<HSortSource>(projection, std::vector<HColumnDesc>{key},
                                         std::vector<std::int32_t>{kTypeInteger, kTypeInteger}, 2);
  };
  struct Case {
    int orderBy;
    std::vector<std::int32_t> rowIds;
  };
  // By value the order is 10, 20, 40, which are rows 3, 2, 0. By row id it is 0, 2, 3, with a gap
  // where row 1 was deleted.
  const Case cases[] = {{2, {3, 2, 0}}, {1, {0, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orderBy);
    auto sort = query(c.orderBy);
    ASSERT_EQ(sort->open(t.storage, {}), 1);
    std::vector<std::int32_t> rowIds;
    HRowValues row;
    for (int atEnd = 0;;) {
      row.clear();
      ASSERT_EQ(sort->fetch(t.storage, row, atEnd, nullptr), 1);
      if (atEnd) break;
      rowIds.push_back(t.integerAt(row[0]));
      // Both columns are shown and owned, so freeing them falls to the reader and not to the sort.
      freeValue(t.storage, row[0], kTypeInteger);
      freeValue(t.storage, row[1], kTypeInteger);
    }
    EXPECT_EQ(rowIds, c.rowIds);
    sort->close(t.storage);
  }
}
