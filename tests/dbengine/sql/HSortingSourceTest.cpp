/*
 * Checks sorting and grouping of rows, and compares the two ways of sorting a page list. Numbers
 * feeds owned INTEGER elements into the source under test and remembers them; Sorting::read drains
 * the source, turns each row into plain integers and frees what it read. Between them a test can
 * show that no value stays behind, since freeing a released element again returns 0. The last test
 * builds two lists over the same records, sorts one in memory and one by merging, and expects the
 * same order of record numbers.
 */
#include "dbengine/sql/execution/HSortingSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/sql/execution/HExpression.h"
#include "dbengine/sql/execution/HGroupingSource.h"
#include "dbengine/sql/execution/HSortSource.h"
#include "dbengine/sql/execution/sqlFunctions.h"
#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/pageLists.h"
#include "dbengine/storage/typedValues.h"
#include "tests/dbengine/storage/StorageFixture.h"

namespace {

using Values = std::vector<std::vector<std::int32_t>>;

// Rows of owned INTEGER values; with rowIds every row also carries a table
// element and its row number, lent, after the values.
struct Numbers : HRowSource {
  Numbers(Values rows, int rowIds = 0) : rows(std::move(rows)), rowIds(rowIds) {}
  // An empty input still claims one column. Row id words are not counted, so outputTypes describes
  // the values alone.
  int columnCount() const override { return rows.empty() ? 1 : static_cast<int>(rows[0].size()); }
  void outputTypes(std::vector<std::int32_t>& types) const override {
    types.assign(static_cast<std::size_t>(columnCount()), kTypeInteger);
  }
  int open(HStorage&, const HParameterList&) override {
    ++opens;
    next = 0;
    return 1;
  }
  int rewind(HStorage&) override {
    next = 0;
    return 1;
  }
  int fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord*) override {
    atEnd = next == static_cast<int>(rows.size()) ? 1 : 0;
    if (atEnd) return 1;
    row.clear();
    for (std::int32_t value : rows[static_cast<std::size_t>(next)]) {
      row.push_back(storeInteger(storage, value));
      handedOut.push_back(row.back());
    }
    // These two words are not recorded in handedOut, because they are lent and nobody may free
    // them. The second row, for example, ends in 0x4321 and 1.
    if (rowIds) {
      row.push_back(0x4321);
      row.push_back(static_cast<std::uint32_t>(next));
    }
    ++next;
    return 1;
  }
  Values rows;
  int rowIds;
  int next = 0;
  int opens = 0;
  std::vector<std::uint32_t> handedOut;
};

// Positions count from 1, so key(1) sorts or groups by the first value of a row.
HColumnDesc key(int position) {
  HColumnDesc column;
  column.type = kTypeInteger;
  column.position = position;
  return column;
}

// A name can have several entries that differ in result type, so the type takes part in the
// choice. Type 0 accepts the first entry with the name, and -1 means none was found.
int functionNumber(const char* name, std::int32_t type) {
  for (int i = 0; i < sqlFunctionCount(); ++i) {
    const HSqlFunctionEntry* f = sqlFunction(i);
    if (std::string(f->name) == name && (type == 0 || f->resultType == type)) return i;
  }
  return -1;
}

struct Sorting : TestDatabase {
  // Every row as integers (NULL as -999); the values are freed.
  Values read(HRowSource& source, std::vector<std::uint32_t>* extra = nullptr, int visible = -1) {
    Values out;
    HRowValues row;
    for (;;) {
      int atEnd = 0;
      row.clear();
      EXPECT_EQ(source.fetch(storage, row, atEnd, nullptr), 1);
      // The check for an empty row also ends the loop after a failed fetch, which is only reported
      // above and would otherwise repeat without end.
      if (atEnd || row.empty()) return out;
      // Limits how many words are treated as values. Words beyond it, such as row ids, are not
      // elements of this reader and must not be read as integers or freed.
      const std::size_t n = visible < 0 ? row.size() : static_cast<std::size_t>(visible);
      std::vector<std::int32_t> values;
      for (std::size_t i = 0; i < n; ++i) {
        std::int32_t value = -999;
        // Element 0 is NULL: there is nothing to read or free, and the marker -999 stays.
        if (row[i] != 0) {
          EXPECT_TRUE(readInteger(storage, row[i], value));
          freeValue(storage, row[i], kTypeInteger);
        }
        values.push_back(value);
      }
      if (extra) {
        for (std::size_t i = n; i < row.size(); ++i) extra->push_back(row[i]);
      }
      out.push_back(values);
    }
  }
};

// COUNT(*) and SUM(column) over the stored values, with items that hand the
// results to output positions after the keys.
HGroupingSource* countAndSum(HRowSource* child, std::vector<HColumnDesc> keys, int sumPosition, int columns) {
  std::vector<int> outputs;
  for (std::size_t i = 0; i < keys.size(); ++i) outputs.push_back(static_cast<int>(i));
  // Taken before keys is moved into the grouping below, after which its size can no longer be
  // relied on.
  const int firstAggregate = static_cast<int>(keys.size());
  auto* grouping = new HGroupingSource(child, std::move(keys), std::move(outputs),
                                       std::vector<std::int32_t>(static_cast<std::size_t>(columns), kTypeInteger));
  auto* count = new HFunctionCall(functionNumber("COUNT", 0));
  count->addArgument(new HNullExpression);
  grouping->addAggregate(count);
  auto* sum = new HFunctionCall(functionNumber("SUM", kTypeInteger));
  // sumPosition counts from 0 while key positions count from 1, so keys {key(1)} with sumPosition
  // 1 group by the first value and sum the second.
  sum->addArgument(new HColumnExpression(kTypeInteger, sumPosition));
  grouping->addAggregate(sum);
  for (int j = 0; j < 2; ++j) {
    auto* item = new HFunctionCall();
    item->addArgument(new HColumnExpression(kTypeInteger, j));
    // Item j reads aggregate result j and places it behind the keys. With one key the count goes
    // to output 1 and the sum to output 2, giving rows of key, count, sum.
    item->outputPosition = firstAggregate + j;
    grouping->addItem(item);
  }
  return grouping;
}

}  // namespace

TEST(HSortSource, OrdersRowsAndKeepsTheOrderOfEqualKeysInOrderedInput) {
  struct Case {
    const char* what;
    Values input;
    Values sorted;
  };
  // Only the first value is the key; the second tells rows with equal keys apart. In the last case
  // {1, 3} has to stay ahead of {1, 1}, which a sort over both values would swap.
  const Case cases[] = {
      {"empty", {}, {}},
      {"reversed", {{3, 0}, {2, 0}, {1, 0}}, {{1, 0}, {2, 0}, {3, 0}}},
      {"mixed with a duplicate", {{5, 1}, {1, 2}, {4, 3}, {1, 2}, {2, 5}}, {{1, 2}, {1, 2}, {2, 5}, {4, 3}, {5, 1}}},
      {"already ordered, equal keys", {{1, 3}, {1, 1}, {2, 2}, {2, 0}}, {{1, 3}, {1, 1}, {2, 2}, {2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sorting db;
    ASSERT_TRUE(db.created);
    HSortSource sort(new Numbers(c.input), {key(1)}, {kTypeInteger, kTypeInteger}, 2);
    ASSERT_EQ(sort.open(db.storage, {}), 1);
    EXPECT_EQ(db.read(sort), c.sorted);
    // A rewind stores and sorts the child's rows again.
    ASSERT_EQ(sort.rewind(db.storage), 1);
    EXPECT_EQ(db.read(sort), c.sorted);
    sort.close(db.storage);
    // A second close finds nothing left to free and must be harmless.
    sort.close(db.storage);
  }
}

TEST(HSortSource, HiddenSortColumnsAreFreedAndRowIdsPassedOn) {
  Sorting db;
  ASSERT_TRUE(db.created);
  // ORDER BY the second value, which is not shown.
  auto* child = new Numbers({{10, 3}, {20, 1}, {30, 2}}, 1);
  // The final 1 shows only the first of the two stored values, so the sort key is a value the
  // reader does not receive.
  HSortSource sort(child, {key(2)}, {kTypeInteger, kTypeInteger}, 1);
  sort.lock = 1;
  EXPECT_EQ(sort.columnCount(), 1);
  ASSERT_EQ(sort.open(db.storage, {}), 1);
  std::vector<std::uint32_t> rowIds;
  EXPECT_EQ(db.read(sort, &rowIds, 1), (Values{{20}, {30}, {10}}));
  // The row ids travel with their rows: 20 was child row 1, 30 was row 2 and 10 was row 0.
  EXPECT_EQ(rowIds, (std::vector<std::uint32_t>{0x4321, 1, 0x4321, 2, 0x4321, 0}));
  sort.close(db.storage);
  // Every value the child made is gone: the shown ones by the reader, the
  // hidden ones by the sort.
  for (std::uint32_t element : child->handedOut) EXPECT_EQ(db.alloc().free(element), 0);
}

TEST(HSortSource, ClosingBeforeTheFirstFetchOrMidwayFreesTheStoredRows) {
  Sorting db;
  ASSERT_TRUE(db.created);
  auto* child = new Numbers(Values{{2}, {1}, {3}});
  HSortSource sort(child, {key(1)}, {kTypeInteger}, 1);
  ASSERT_EQ(sort.open(db.storage, {}), 1);
  sort.close(db.storage);
  // Opening after a close has to start from a clean state, with the child read from its first row
  // again.
  ASSERT_EQ(sort.open(db.storage, {}), 1);
  HRowValues row;
  int atEnd = 0;
  ASSERT_EQ(sort.fetch(db.storage, row, atEnd, nullptr), 1);
  // One shown value belongs to the reader. The close that follows must free the rows not yet
  // fetched and leave this one alone.
  freeValue(db.storage, row[0], kTypeInteger);
  sort.close(db.storage);
  sort.close(db.storage);
  // handedOut is not cleared by an open, so the loop covers the values of both runs.
  for (std::uint32_t element : child->handedOut) EXPECT_EQ(db.alloc().free(element), 0);
}

TEST(HGroupingSource, OneRowPerGroupWithCountAndSum) {
  Sorting db;
  ASSERT_TRUE(db.created);
  std::unique_ptr<HGroupingSource> grouping(
      countAndSum(new Numbers({{2, 5}, {1, 3}, {2, 7}, {1, 1}, {3, 4}, {2, 0}}), {key(1)}, 1, 2));
  EXPECT_EQ(grouping->columnCount(), 3);
  ASSERT_EQ(grouping->open(db.storage, {}), 1);
  // The group of one row (3) is counted once.
  EXPECT_EQ(db.read(*grouping), (Values{{1, 2, 4}, {2, 3, 12}, {3, 1, 4}}));
  ASSERT_EQ(grouping->rewind(db.storage), 1);
  // Equal results show that the rewind resets the aggregates; carried over, they would give higher
  // counts and sums.
  EXPECT_EQ(db.read(*grouping), (Values{{1, 2, 4}, {2, 3, 12}, {3, 1, 4}}));
  grouping->close(db.storage);
}

TEST(HGroupingSource, EmptyInputGivesOneRowWithoutKeysAndNoneWithKeys) {
  Sorting db;
  ASSERT_TRUE(db.created);
  std::unique_ptr<HGroupingSource> total(countAndSum(new Numbers({}), {}, 0, 1));
  ASSERT_EQ(total->open(db.storage, {}), 1);
  // COUNT over no rows is 0 while SUM is NULL, which read reports as -999.
  EXPECT_EQ(db.read(*total), (Values{{0, -999}}));
  ASSERT_EQ(total->open(db.storage, {}), 1);
  // The single row of an empty input has to come again after a new open, so the source must forget
  // that it already gave it.
  EXPECT_EQ(db.read(*total), (Values{{0, -999}}));

  std::unique_ptr<HGroupingSource> grouped(countAndSum(new Numbers({}), {key(1)}, 0, 1));
  ASSERT_EQ(grouped->open(db.storage, {}), 1);
  EXPECT_TRUE(db.read(*grouped).empty());

  // Without keys a non-empty input is one group.
  std::unique_ptr<HGroupingSource> all(countAndSum(new Numbers(Values{{4}, {5}}), {}, 0, 1));
  ASSERT_EQ(all->open(db.storage, {}), 1);
  EXPECT_EQ(db.read(*all), (Values{{2, 9}}));
}

namespace {

// A list of records of (INTEGER, VARCHAR, REAL) with many equal keys and
// NULLs, written as the stored rows of a sort are.
std::vector<std::uint32_t> makeRecords(TestDatabase& db, int count) {
  std::vector<std::uint32_t> records;
  // The last text is one byte above 0x7F, whose place depends on whether bytes compare as signed
  // or unsigned. Both sorts have to agree on it.
  const char* const texts[] = {"b", "a", "ab", "", "\xE0"};
  for (int i = 0; i < count; ++i) {
    // Integers lie between -5 and 5 and reals are 0, 0.5, 1 or 1.5, which forces many equal keys.
    // Record 2, for example, gets 74 % 11 - 5 = 3, the text "a" and 1.0; record 7 has a NULL
    // integer.
    const std::uint32_t values[3] = {
        i % 7 == 0 ? 0u : storeInteger(db.storage, (i * 37) % 11 - 5),
        i % 5 == 0 ? 0u : storeText(db.storage, texts[(i * 13) % 5]),
        storeReal(db.storage, static_cast<double>((i * 17) % 4) / 2),
    };
    const std::uint32_t record = db.alloc().alloc(kRecordHeaderBytes + 12);
    HLockedElement locked(db.alloc(), record);
    // Values start at word 2, behind the record header, and a NULL is stored as element 0.
    for (int k = 0; k < 3; ++k) dataFile::setWordAt(locked.bytes(), k + 2, values[k]);
    locked.markDirty();
    records.push_back(record);
  }
  return records;
}

// A list holds record numbers and not copies, so several lists can name the same records. The
// result is 0 if no list could be started.
std::uint32_t listOf(TestDatabase& db, const std::vector<std::uint32_t>& records) {
  HPageListCursor cursor;
  if (!cursor.openNew(db.storage)) return 0;
  for (std::uint32_t record : records) cursor.write(record);
  return cursor.firstPage();
}

std::vector<std::uint32_t> entries(TestDatabase& db, std::uint32_t list, std::uint32_t count) {
  std::vector<std::uint32_t> out;
  HPageListCursor cursor;
  cursor.open(db.storage, list, count);
  for (std::uint32_t value = 0;;) {
    int atEnd = 0;
    // A failed read ends the collection just as the end does, so it shows up as a list that is too
    // short in the comparison.
    if (!cursor.read(value, atEnd) || atEnd) break;
    out.push_back(value);
  }
  return out;
}

}  // namespace

// The sort of decoded keys in memory gives the very order of the merge sort
// over stored pages, equal keys included, for lists of one page and many.
TEST(SortPageList, InMemoryOrderIsTheStoredSortsOrder) {
  TestDatabase db(8, false, 64);
  const std::int32_t types[] = {kTypeInteger, kTypeVarchar, kTypeReal};
  HColumnDesc byText = key(2);
  byText.type = kTypeVarchar;
  HColumnDesc byReal = key(3);
  byReal.type = kTypeReal;
  // The real key alone has four distinct values, so in 1000 records long runs of ties show whether
  // both sorts keep them in the same order. The lists with two keys check the second key within
  // ties of the first.
  const std::vector<std::vector<HColumnDesc>> keyLists = {{key(1)}, {byText, key(1)}, {byReal}, {key(1), byReal}};
  for (int count : {3, 40, 1000}) {
    for (const std::vector<HColumnDesc>& keys : keyLists) {
      const std::vector<std::uint32_t> records = makeRecords(db, count);
      std::uint32_t inMemory = listOf(db, records);
      const std::uint32_t head = inMemory;
      std::uint32_t stored = 0;
      // The merge sort gets a list of its own over the same records, so neither sort sees the
      // other's result.
      ASSERT_EQ(mergeSortPageList(db.storage, listOf(db, records), stored, records.size(), keys), 1);
      ASSERT_EQ(sortPageList(db.storage, inMemory, records.size(), keys, types), 1) << db.messages.text();
      const std::vector<std::uint32_t> expected = entries(db, stored, records.size());
      // Compares record numbers and not key values, so even two records with equal keys in swapped
      // places are noticed.
      EXPECT_EQ(entries(db, inMemory, records.size()), expected) << count << " records, " << keys.size() << " keys";
      // Sorted where it lies: the stored sort of more than a page would have
      // made a new list.
      EXPECT_EQ(inMemory, head);
      const std::span<const std::int32_t> recordTypes(types);
      // Passing the types frees the values in the records too. Both lists name the same records,
      // so that may happen through one of them only.
      EXPECT_EQ(freePageList(db.storage, inMemory, &recordTypes), 1);
    }
  }
}
