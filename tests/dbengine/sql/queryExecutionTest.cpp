/*
 * Checks how a query result is stored as a snapshot and then fetched row by row into variables
 * bound to the slots of a fetch buffer. GivenRows feeds chosen values through a plan, so most
 * tests need no table or SQL text; the last test goes through runQuery instead. Result ties one
 * buffer to a database: its slots are bound first, run stores the rows, fetch copies the next row
 * into the slots, and closeQuery removes the snapshot. The return value of a fetch tells success,
 * while a separate flag tells the end of the data.
 */
#include "dbengine/sql/queryExecution.h"
#include "dbengine/storage/engineErrors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "dbengine/sql/HFetchBuffer.h"
#include "dbengine/sql/plan/HQueryPlan.h"
#include "foundation/time/HDateTime.h"
#include "tests/dbengine/sql/EngineDatabaseFixture.h"

namespace {

// Rows of given values, each fetch storing new value elements that the
// receiver owns, as a projection hands them over.
class GivenRows : public HRowSource {
 public:
  GivenRows(std::vector<std::int32_t> types, std::vector<std::vector<HTypedValue>> rows)
      : types_(std::move(types)), rows_(std::move(rows)) {}
  int columnCount() const override { return static_cast<int>(types_.size()); }
  void outputTypes(std::vector<std::int32_t>& types) const override { types = types_; }
  int rewind(HStorage&) override {
    next_ = 0;
    return 1;
  }
  // The end is a success with an empty row, not a failure: with two rows, calls one and two return
  // values and call three returns 1 with atEnd set. If a value can not be stored, next_ stays
  // where it was and the elements stored so far are left in row for the receiver.
  int fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord*) override {
    row.clear();
    atEnd = next_ >= rows_.size() ? 1 : 0;
    if (atEnd) return 1;
    for (const HTypedValue& value : rows_[next_]) {
      std::uint32_t element = 0;
      if (storeValue(storage, element, value) == 0) return 0;
      row.push_back(element);
    }
    ++next_;
    return 1;
  }
  bool closed = false;
  void close(HStorage&) override { closed = true; }

 private:
  std::vector<std::int32_t> types_;
  std::vector<std::vector<HTypedValue>> rows_;
  std::size_t next_ = 0;
};

struct Result {
  explicit Result(EngineDatabase& e, int slots) : e(e), buffer(slots, e.session) {}
  // The typed values hold pointers, so the variables behind them must live until run returns; by
  // then the rows have been copied into the snapshot.
  bool run(std::vector<std::int32_t> types, std::vector<std::vector<HTypedValue>> rows) {
    // Messages are cleared first, so what said() returns after run comes from this run and later
    // steps.
    e.engine->clearMessages();
    auto* source = new GivenRows(types, std::move(rows));
    return storeQueryResult(*e.engine, buffer, new HQueryPlan(source)) == 1;
  }
  int fetch(int& end) { return fetchRow(*e.engine, buffer, end); }
  // Counts the rows of the system relation of snapshots, which shows whether a result is still
  // held in the database.
  int snapshots() { return e.countRows(e.db().systemRelationOf(kDbSnapshots)); }
  EngineDatabase& e;
  HFetchBuffer buffer;
};

}  // namespace

// At 254 rows a page, 600 rows fill two pages and put 92 on a third, so the fetches cross two page
// boundaries.
TEST(queryExecution, FetchesEveryRowAcrossResultPages) {
  EngineDatabase e;
  Result r(e, 2);
  std::int32_t number = 0;
  char text[16] = {};
  r.buffer.set(0, kTypeInteger, &number, 4);
  r.buffer.set(1, kTypeVarchar, text, sizeof text);
  // A result page holds W - 2 rows: 254 with 1024-byte pages.
  std::vector<std::int32_t> ints(600);
  // Both vectors get their full size before pointers into them are taken. Growing them in the loop
  // could move the numbers and the short strings, and leave rows with dangling pointers.
  std::vector<std::string> texts(600);
  std::vector<std::vector<HTypedValue>> rows;
  for (int i = 0; i < 600; ++i) {
    ints[i] = i * 3;
    texts[i] = "r" + std::to_string(i);
    // Rows 4, 9, 14 and so on carry a null pointer, which is stored as NULL.
    rows.push_back({{kTypeInteger, &ints[i]}, {kTypeVarchar, i % 5 == 4 ? nullptr : texts[i].c_str()}});
  }
  ASSERT_TRUE(r.run({kTypeInteger, kTypeVarchar}, rows)) << e.said();
  EXPECT_EQ(r.buffer.totalRows, 600);
  EXPECT_EQ(r.snapshots(), 1);
  int end = 0;
  for (int i = 0; i < 600; ++i) {
    ASSERT_EQ(r.fetch(end), 1) << i << e.said();
    ASSERT_EQ(end, 0);
    EXPECT_EQ(number, i * 3);
    if (i % 5 == 4) {
      // A NULL leaves the buffer's old text.
      EXPECT_EQ(r.buffer.slot(1)->isNull, 1);
      EXPECT_EQ(r.buffer.slot(1)->length, 0);
      // Row i - 1 is never NULL itself, so its text is what must still be there: at row 4 the
      // buffer holds "r3".
      EXPECT_EQ(std::string(text), texts[i - 1]);
    } else {
      EXPECT_EQ(r.buffer.slot(1)->isNull, 0);
      EXPECT_EQ(std::string(text), texts[i]);
      // The length counts the closing NUL: "r12" gives 4.
      EXPECT_EQ(r.buffer.slot(1)->length, static_cast<std::int32_t>(texts[i].size() + 1));
    }
  }
  // A value that no row holds (they run from 0 to 1797) shows that the fetch at the end writes
  // nothing into the slot.
  number = -7;
  EXPECT_EQ(r.fetch(end), 1);
  EXPECT_EQ(end, 1);
  EXPECT_EQ(number, -7);
  // The snapshot outlives the last row; closing the query is what takes the count from 1 to 0.
  closeQuery(*e.engine, r.buffer);
  EXPECT_EQ(r.snapshots(), 0);
  // A second close finds nothing, and a fetch after it fails cleanly.
  closeQuery(*e.engine, r.buffer);
  e.engine->clearMessages();
  EXPECT_EQ(r.fetch(end), 0);
  EXPECT_EQ(e.said(), "Unable to fetch record\n");
  EXPECT_EQ(e.code(), kErrorFailed);
}

TEST(queryExecution, ValuesThatFitTheirBuffersExactly) {
  EngineDatabase e;
  Result r(e, 1);
  char text[8] = {};
  r.buffer.set(0, kTypeVarchar, text, sizeof text);
  ASSERT_TRUE(r.run({kTypeVarchar}, {{{kTypeVarchar, "1234567"}}, {{kTypeVarchar, "12345678"}}}));
  int end = 0;
  // Seven characters and the NUL fill the eight bytes.
  ASSERT_EQ(r.fetch(end), 1) << e.said();
  EXPECT_STREQ(text, "1234567");
  EXPECT_EQ(r.buffer.slot(0)->length, 8);
  // Eight characters need nine bytes with the NUL. The failed fetch must not move past the row, or
  // the retry below would find the end of the data.
  EXPECT_EQ(r.fetch(end), 0);
  EXPECT_EQ(e.said(), "String is too long\nUnable to fetch record\n");
  // The same row again, into a larger buffer.
  char larger[9] = {};
  // The slot is pointed at new memory between two fetches; data and capacity have to change
  // together, as the capacity is the limit the value is checked against.
  r.buffer.slot(0)->data = larger;
  r.buffer.slot(0)->capacity = sizeof larger;
  ASSERT_EQ(r.fetch(end), 1);
  EXPECT_STREQ(larger, "12345678");
  closeQuery(*e.engine, r.buffer);

  Result raw(e, 1);
  std::uint8_t bytes[4] = {};
  // Raw bytes get no terminator, so four bytes fit a capacity of four and the reported length is
  // 4, where a text of four characters would need five.
  raw.buffer.set(0, kTypeRaw, bytes, sizeof bytes);
  const std::uint8_t four[] = {1, 2, 3, 4};
  const HRawBytes fits{four, 4};
  const std::uint8_t five[] = {1, 2, 3, 4, 5};
  const HRawBytes tooLong{five, 5};
  ASSERT_TRUE(raw.run({kTypeRaw}, {{{kTypeRaw, &fits}}, {{kTypeRaw, &tooLong}}}));
  ASSERT_EQ(raw.fetch(end), 1) << e.said();
  EXPECT_EQ(raw.buffer.slot(0)->length, 4);
  EXPECT_EQ(bytes[3], 4);
  EXPECT_EQ(raw.fetch(end), 0);
  EXPECT_EQ(e.said(), "Raw data is too long\nUnable to fetch record\n");
  closeQuery(*e.engine, raw.buffer);
}

TEST(queryExecution, OtherTypesAndLongValues) {
  EngineDatabase e;
  Result r(e, 4);
  double real = 0;
  HDateTime date;
  // The slot of a blob is bound to a number, not to the bytes. The fetch reads that number to find
  // the long buffer it fills, so the number must be set before fetching.
  std::int32_t blobNumber = r.buffer.addLongData(64);
  std::int32_t wrongNumber = 5;
  std::int32_t unsupported = 0;
  r.buffer.set(0, kTypeReal, &real, 8);
  r.buffer.set(1, kTypeDate, &date, 12);
  r.buffer.set(2, kTypeBlob, &blobNumber, 4);
  r.buffer.set(3, kTypeInteger, &unsupported, 4);
  // 3.25 has an exact binary form, so the fetched value can be compared with plain equality.
  const double pi = 3.25;
  const HDateTime when(2005, 1, 8, 23, 0, 0, 7);
  HMemoryStream blob(64);
  blob.write("long bytes", 10);
  const std::int32_t one = 1;
  ASSERT_TRUE(r.run({kTypeReal, kTypeDate, kTypeBlob, kTypeInteger},
                    {{{kTypeReal, &pi}, {kTypeDate, &when}, {kTypeBlob, &blob}, {kTypeInteger, &one}}}));
  int end = 0;
  ASSERT_EQ(r.fetch(end), 1) << e.said();
  EXPECT_EQ(real, 3.25);
  EXPECT_EQ(HDateTime::compare(&date, &when), 0);
  EXPECT_EQ(r.buffer.slot(2)->length, 10);
  EXPECT_EQ(r.buffer.longBuffer(blobNumber)->size(), 10);
  closeQuery(*e.engine, r.buffer);

  Result wrong(e, 1);
  wrong.buffer.set(0, kTypeBlob, &wrongNumber, 4);
  // The run succeeds although this buffer has no long buffer 5: the number is looked up only when
  // a row is fetched.
  ASSERT_TRUE(wrong.run({kTypeBlob}, {{{kTypeBlob, &blob}}}));
  EXPECT_EQ(wrong.fetch(end), 0);
  EXPECT_EQ(e.said(), "Blob ID 0x5 is invalid\nUnable to fetch record\n");
  closeQuery(*e.engine, wrong.buffer);
}

TEST(queryExecution, AFailedRunLeavesNoSnapshot) {
  EngineDatabase e;
  Result r(e, 1);
  std::int32_t number = 0;
  r.buffer.set(0, kTypeInteger, &number, 4);
  // A value that can not be stored stops the run.
  const std::uint8_t big[300] = {};
  const HRawBytes tooBig{big, 300};
  const std::int32_t one = 1;
  // The first row is good and the second fails, so the run stops with a result already begun;
  // neither a snapshot row nor a snapshot in the buffer may remain.
  EXPECT_FALSE(r.run({kTypeInteger}, {{{kTypeInteger, &one}}, {{kTypeRaw, &tooBig}}}));
  EXPECT_EQ(r.snapshots(), 0);
  EXPECT_TRUE(r.buffer.snapshot.isEmpty());
  int end = 0;
  e.engine->clearMessages();
  EXPECT_EQ(r.fetch(end), 0);
  EXPECT_EQ(e.said(), "Unable to fetch record\n");
  // An empty result: end of data at once, the slot untouched.
  number = 42;
  // The same buffer is used again after the failed run, which shows that the failure left it fit
  // for a new result.
  ASSERT_TRUE(r.run({kTypeInteger}, {}));
  EXPECT_EQ(r.fetch(end), 1);
  EXPECT_EQ(end, 1);
  EXPECT_EQ(number, 42);
  closeQuery(*e.engine, r.buffer);
}

// A slot of no type takes its column's; a date fetched into its plain bytes
// becomes a date-time of its own there.
TEST(queryExecution, ADateIntoASlotOfNoType) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (d date)"));
  ASSERT_TRUE(e.run("insert into t (d) values ('20050108:7')"));
  HFetchBuffer buffer(1, e.session);
  // Plain bytes hold no HDateTime yet, so the array is aligned for one and has room to spare; the
  // fetch creates the object in it.
  alignas(HDateTime) unsigned char bytes[sizeof(HDateTime) + 16] = {};
  // Type 0 leaves the slot without a type; the check after the fetch expects the column's type
  // there.
  buffer.set(0, 0, bytes, sizeof bytes);
  ASSERT_EQ(runQuery(*e.engine, &buffer, "select d from t", nullptr), 1) << e.said();
  int end = 0;
  ASSERT_EQ(fetchRow(*e.engine, buffer, end), 1) << e.said();
  EXPECT_EQ(buffer.slot(0)->type, kTypeDate);
  // The 7 after the colon in the inserted text comes back as the last constructor argument, and
  // the time of day is zero.
  const HDateTime when(2005, 1, 8, 0, 0, 0, 7);
  // The object was created inside a byte array, so std::launder is needed to reach it through a
  // pointer made from the array's address.
  EXPECT_EQ(HDateTime::compare(std::launder(reinterpret_cast<HDateTime*>(bytes)), &when), 0);
  closeQuery(*e.engine, buffer);
}
