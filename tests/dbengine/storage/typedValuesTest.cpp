/*
 * Checks how typed values become stored elements, how they are compared, copied and freed, and how
 * records hold them. A value is stored under an element number, with 0 standing for NULL, and a
 * record is two header words followed by one element number per column. Long values stay inside
 * their element while they are short and move to a chain of pages beyond that, so several tests
 * pick lengths on either side of a limit. Where ownership matters, a test frees what it stored and
 * then checks that nothing is left or lost.
 */
#include "dbengine/storage/typedValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StorageFixture.h"
#include "dbengine/storage/catalogRows.h"
#include "dbengine/storage/dataFileFormat.h"
#include "foundation/containers/HValueArray.h"
#include "foundation/io/HMemoryStream.h"
#include "foundation/time/HDateTime.h"

namespace {

std::unique_ptr<HMemoryStream> streamOf(const std::string& bytes) {
  auto stream = std::make_unique<HMemoryStream>(100);
  stream->write(bytes.data(), static_cast<int>(bytes.size()));
  return stream;
}

// The bytes repeat only every 251 places, which does not line up with pages of a power of two, so
// a page that is skipped or read twice changes the content. Values go up to 250, which also covers
// bytes above 127.
std::string pattern(int n, int seed) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((i * 7 + seed) % 251));
  return s;
}

int sign(int v) { return (v > 0) - (v < 0); }

// The logical pages of a long value's chain.
int chainPages(TestDatabase& db, std::uint32_t element) {
  std::uint8_t* header = db.alloc().lock(element);
  // Word 4 of the element names the first page of the chain and is 0 when the bytes are stored
  // inline.
  std::uint32_t page = dataFile::wordAt(header, 4);
  db.alloc().unlock(element);
  int pages = 0;
  while (page != 0) {
    ++pages;
    std::uint8_t* bytes = db.alloc().lockPage(page);
    // The link is read while the page is still locked, as the pointer must not be used after the
    // unlock.
    const std::uint32_t next = dataFile::wordAt(bytes, 1);
    db.alloc().unlockPage(page);
    page = next;
  }
  return pages;
}

}  // namespace

TEST(typedValues, StoringNullsEmptiesAndUnknownTypes) {
  TestDatabase db(10);
  // Starts at a number other than 0, so the first case shows that storing NULL sets the element to
  // 0 and does not just leave it alone.
  std::uint32_t element = 9;
  struct Case {
    HTypedValue value;
    int result;
    bool element;
  };
  // The cases keep plain pointers to these streams and to zero, so all of them have to outlive the
  // loop.
  auto oneByte = streamOf(std::string(1, '\0'));
  auto noBytes = streamOf("");
  auto twoBytes = streamOf(std::string("a\0", 2));
  const std::int32_t zero = 0;
  // NULL is a success with element 0, while an empty varchar is refused. A text stream with
  // nothing but its closing zero byte counts as NULL, yet the same single byte is a real value for
  // a blob. A relation needs no data and still gets an element.
  const Case cases[] = {
      {{kTypeVarchar, nullptr}, 1, false},    {{kTypeVarchar, ""}, 0, false},
      {{kTypeVarchar, "x"}, 1, true},         {{kTypeInteger, nullptr}, 1, false},
      {{kTypeInteger, &zero}, 1, true},       {{kTypeReal, nullptr}, 1, false},
      {{kTypeDate, nullptr}, 1, false},       {{kTypeText, oneByte.get()}, 1, false},
      {{kTypeBlob, noBytes.get()}, 1, false}, {{kTypeBlob, oneByte.get()}, 1, true},
      {{kTypeText, twoBytes.get()}, 1, true}, {{kTypeRelation, nullptr}, 1, true},
      {{kTypeRaw, nullptr}, 1, false},        {{77, nullptr}, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storeValue(db.storage, element, c.value), c.result) << c.value.type;
    EXPECT_EQ(element != 0, c.element) << c.value.type;
  }
  EXPECT_TRUE(db.said("Unknown type 77 of column\n"));
  // Texts up to W-3 characters fit an element.
  EXPECT_NE(storeText(db.storage, std::string(253, 'a').c_str()), 0u);
  // W is the 256 words of a 1024-byte page, so 253 characters is the longest text, and one more
  // gives 0.
  EXPECT_EQ(storeText(db.storage, std::string(254, 'a').c_str()), 0u);
  // 257 is 0x101, the number of the relation type, for which typeName has no name.
  EXPECT_EQ(typeName(257), std::string("UNKNOWN"));
  EXPECT_EQ(typeName(kTypeText), std::string("TEXT"));
  EXPECT_EQ(typeName(kTypeVarchar), std::string("VARCHAR"));
}

TEST(typedValues, ComparisonsOrderNullFirstForEveryType) {
  TestDatabase db(10);
  const std::int32_t i0 = 0, i5 = 5, im3 = -3;
  const double r0 = 0.0, r1 = 1.5, rm = -2.0, nan = std::nan("");
  HDateTime d1(2001, 5, 6, 10, 0, 0, 0), d2(2001, 5, 6, 11, 0, 0, 0), d3(2002, 1, 1, 0, 0, 0, 0);
  const std::uint8_t rawA[] = {1, 2}, rawB[] = {1, 2, 0}, rawC[] = {1, 3};
  const HRawBytes ra{rawA, 2}, rb{rawB, 3}, rc{rawC, 2};
  auto blobA = streamOf("abc"), blobB = streamOf("abd"), longText = streamOf(pattern(600, 1) + "x");
  struct Case {
    HTypedValue a;
    HTypedValue b;
    int expected;
  };
  // Each case is also run reversed, so only one direction is listed. Bytes compare unsigned:
  // "\xE0" sorts after "a", where a signed char would put it before. NULL sorts below -3 and is
  // not treated as 0. NaN equals itself and sorts above 1.5. Raw bytes decide before length: {1,
  // 2} comes before {1, 2, 0}, but {1, 3} comes after it. The last case sets a chained text of 601
  // bytes against an inline blob.
  const Case cases[] = {
      {{kTypeVarchar, "abc"}, {kTypeVarchar, "abd"}, -1},
      {{kTypeVarchar, "abc"}, {kTypeVarchar, "abcd"}, -1},
      {{kTypeVarchar, "\xE0"}, {kTypeVarchar, "a"}, 1},
      {{kTypeVarchar, nullptr}, {kTypeVarchar, "a"}, -1},
      {{kTypeVarchar, nullptr}, {kTypeVarchar, nullptr}, 0},
      {{kTypeInteger, &im3}, {kTypeInteger, &i5}, -1},
      {{kTypeInteger, nullptr}, {kTypeInteger, &i0}, -1},
      {{kTypeInteger, nullptr}, {kTypeInteger, &im3}, -1},
      {{kTypeInteger, nullptr}, {kTypeInteger, nullptr}, 0},
      {{kTypeReal, &rm}, {kTypeReal, &r1}, -1},
      {{kTypeReal, nullptr}, {kTypeReal, &r0}, -1},
      {{kTypeReal, &r1}, {kTypeReal, &r1}, 0},
      {{kTypeReal, &r1}, {kTypeReal, &nan}, -1},
      {{kTypeReal, &nan}, {kTypeReal, &nan}, 0},
      {{kTypeReal, nullptr}, {kTypeReal, &nan}, -1},
      {{kTypeDate, &d1}, {kTypeDate, &d2}, -1},
      {{kTypeDate, &d3}, {kTypeDate, &d2}, 1},
      {{kTypeDate, nullptr}, {kTypeDate, &d1}, -1},
      {{kTypeDate, nullptr}, {kTypeDate, nullptr}, 0},
      {{kTypeRaw, &ra}, {kTypeRaw, &rb}, -1},
      {{kTypeRaw, &rc}, {kTypeRaw, &rb}, 1},
      {{kTypeRaw, nullptr}, {kTypeRaw, &ra}, -1},
      {{kTypeBlob, blobA.get()}, {kTypeBlob, blobB.get()}, -1},
      {{kTypeBlob, nullptr}, {kTypeBlob, blobA.get()}, -1},
      {{kTypeText, longText.get()}, {kTypeText, blobA.get()}, sign(pattern(1, 1)[0] - 'a')},
  };
  for (const Case& c : cases) {
    std::uint32_t a = 0, b = 0;
    ASSERT_EQ(storeValue(db.storage, a, c.a), 1);
    // These two elements only show that each value can be stored by itself. createRecord below
    // stores its own, so both sets are freed at the end of the round.
    ASSERT_EQ(storeValue(db.storage, b, c.b), 1);
    const std::int32_t types[] = {c.a.type};
    const HColumnDesc key[] = {{HString(), c.a.type, 1, 1}};
    const HTypedValue rowA[] = {c.a}, rowB[] = {c.b};
    const std::uint32_t recA = createRecord(db.storage, rowA, 1, 0);
    const std::uint32_t recB = createRecord(db.storage, rowB, 1, 0);
    int result = 99;
    ASSERT_EQ(compareRecords(db.storage, result, recA, recB, key), 1) << c.a.type;
    EXPECT_EQ(sign(result), c.expected) << "records of type " << c.a.type << " case " << (&c - cases);
    ASSERT_EQ(compareRecords(db.storage, result, recB, recA, key), 1);
    EXPECT_EQ(sign(result), -c.expected) << "reversed, type " << c.a.type;
    if (c.a.type != kTypeRaw) {
      HKeyValues values;
      // The key list only borrows the case's data and must not outlive it.
      values.addBorrowed(c.b.data);
      ASSERT_EQ(compareRecordWithValues(db.storage, result, recA, values, key), 1) << c.a.type;
      EXPECT_EQ(sign(result), c.expected) << "with value, type " << c.a.type << " case " << (&c - cases);
      // A record's own key values compare equal to it.
      HKeyValues own;
      ASSERT_EQ(lockKeyValues(db.storage, recA, key, own), 1);
      ASSERT_EQ(compareRecordWithValues(db.storage, result, recA, own, key), 1);
      EXPECT_EQ(result, 0) << c.a.type;
      // Gives back what lockKeyValues locked, before freeRecord releases the record and its
      // values.
      releaseKeyValues(db.storage, recA, key, own);
    }
    EXPECT_EQ(freeRecord(db.storage, recA, types), 1);
    EXPECT_EQ(freeRecord(db.storage, recB, types), 1);
    freeValue(db.storage, a, c.a.type);
    freeValue(db.storage, b, c.b.type);
  }
}

// A key position read from a damaged catalog names no word of the record,
// however large it is.
TEST(typedValues, KeyPositionsBeyondTheRecordAreRefused) {
  TestDatabase db(10);
  const std::int32_t one = 1;
  const HTypedValue row[] = {{kTypeInteger, &one}};
  const std::uint32_t record = createRecord(db.storage, row, 1, 0);
  // Position p is in word p + 1, and this record has only position 1. Position 2 is just past the
  // end, while 0 and -1 would land on the header words. The large ones aim at the arithmetic:
  // 0x3FFFFFFF + 1 words times 4 bytes wraps to offset 0 in 32 bits, which would look valid, and
  // 0x7FFFFFFF + 1 overflows a signed integer.
  for (const std::int32_t position : {2, 0x3FFFFFFF, 0x7FFFFFFE, 0x7FFFFFFF, 0, -1}) {
    const HColumnDesc key[] = {{HString(), kTypeInteger, position, 1}};
    int result = 0;
    EXPECT_EQ(compareRecords(db.storage, result, record, record, key), 0) << position;
    HKeyValues values;
    EXPECT_EQ(lockKeyValues(db.storage, record, key, values), 0) << position;
    std::uint32_t element = 0;
    EXPECT_EQ(recordValue(db.storage, record, position, element), 0) << position;
  }
  const std::int32_t types[] = {kTypeInteger};
  EXPECT_EQ(freeRecord(db.storage, record, types), 1);
}

TEST(typedValues, LongValuesInlineOrChainedByLength) {
  TestDatabase db(10);
  struct Case {
    int length;
    int pages;
  };
  // Lengths on both sides of each limit. An element has a 20-byte header and takes up to 234 bytes
  // inline. A chained page holds 1024 - 8 = 1016 bytes, so 1017 needs two pages, 2033 = 2 * 1016 +
  // 1 needs three and 5000 needs five.
  const Case cases[] = {{2, 0}, {234, 0}, {235, 1}, {1016, 1}, {1017, 2}, {2033, 3}, {5000, 5}};
  for (const Case& c : cases) {
    const std::string bytes = pattern(c.length, c.length);
    auto stream = streamOf(bytes);
    const std::uint32_t element = storeLong(db.storage, *stream);
    ASSERT_NE(element, 0u) << c.length;
    // Once the bytes are chained, the element is only its 20-byte header.
    EXPECT_EQ(db.alloc().elementSize(element), c.pages == 0 ? c.length + 20 : 20) << c.length;
    EXPECT_EQ(chainPages(db, element), c.pages) << c.length;
    // loadLong returns a new stream that the caller has to delete.
    std::unique_ptr<HMemoryStream> back(loadLong(db.storage, element));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->equals(*stream)) << c.length;
    int result = 9;
    ASSERT_EQ(compareLongWith(db.storage, element, stream.get(), result), 1);
    EXPECT_EQ(result, 0);
    freeValue(db.storage, element, kTypeBlob);
    EXPECT_EQ(db.alloc().free(element), 0) << "released with its chain";
  }
}

TEST(typedValues, LongComparisonsStreamAcrossPages) {
  // Pages of 256 bytes hold 248 bytes of a chain, so 1000 bytes take five pages and the changed
  // byte at 900 is in the fourth. A comparison that stopped after the first page would find the
  // two equal.
  TestDatabase db(8);
  const std::string base = pattern(1000, 3);
  std::string laterDiff = base;
  laterDiff[900] = static_cast<char>(laterDiff[900] + 1);
  struct Case {
    std::string a;
    std::string b;
    int expected;
  };
  // The first differing byte decides, however long the values are: "ab" sorts after the 1000-byte
  // base, which starts with byte 3. Length counts only when one value is the beginning of the
  // other.
  const Case cases[] = {
      {base, base, 0},
      {base, laterDiff, -1},
      {base, base.substr(0, 999), 1},
      {"ab", base, sign('a' - base[0])},
      {base.substr(0, 40), base.substr(0, 300), -1},
  };
  for (const Case& c : cases) {
    auto sa = streamOf(c.a), sb = streamOf(c.b);
    const std::uint32_t a = storeLong(db.storage, *sa), b = storeLong(db.storage, *sb);
    int result = 9;
    ASSERT_EQ(compareLongs(db.storage, a, b, result), 1);
    EXPECT_EQ(sign(result), c.expected) << c.a.size() << " " << c.b.size();
    ASSERT_EQ(compareLongWith(db.storage, a, sb.get(), result), 1);
    EXPECT_EQ(sign(result), c.expected);
    HMemoryStream empty(10);
    ASSERT_EQ(compareLongWith(db.storage, a, &empty, result), 1);
    EXPECT_EQ(result, 1) << "an empty stream is NULL";
    releaseLong(db.storage, a);
    releaseLong(db.storage, b);
  }
}

TEST(typedValues, CopiesShareLongValuesAndDuplicateTheRest) {
  TestDatabase db(10);
  auto stream = streamOf(pattern(3000, 1));
  const std::uint32_t blob = storeLong(db.storage, *stream);
  std::uint32_t copy1 = 0, copy2 = 0;
  // Copying a long value returns the same element and adds a holder. The original and two copies
  // make three, so after two releases the content must still load, and the third frees the
  // element.
  ASSERT_EQ(copyValue(db.storage, copy1, blob, kTypeBlob), 1);
  ASSERT_EQ(copyValue(db.storage, copy2, blob, kTypeBlob), 1);
  EXPECT_EQ(copy1, blob);
  freeValue(db.storage, blob, kTypeBlob);
  freeValue(db.storage, blob, kTypeBlob);
  std::unique_ptr<HMemoryStream> still(loadLong(db.storage, blob));
  ASSERT_NE(still, nullptr);
  EXPECT_TRUE(still->equals(*stream));
  freeValue(db.storage, blob, kTypeBlob);
  EXPECT_EQ(db.alloc().free(blob), 0) << "freed on the third release";

  const std::uint8_t raw[] = {9, 8, 7};
  const HRawBytes rawBytes{raw, 3};
  const std::int32_t integer = -77;
  HDateTime date(1999, 12, 31, 23, 59, 59, 999);
  const HTypedValue values[] = {
      {kTypeVarchar, "hello"}, {kTypeInteger, &integer}, {kTypeDate, &date}, {kTypeRaw, &rawBytes}};
  for (const HTypedValue& v : values) {
    std::uint32_t original = 0, copy = 0;
    ASSERT_EQ(storeValue(db.storage, original, v), 1);
    ASSERT_EQ(copyValue(db.storage, copy, original, v.type), 1) << v.type;
    EXPECT_NE(copy, original);
    int result = 9;
    const HColumnDesc key[] = {{HString(), v.type, 1, 1}};
    const HTypedValue row[] = {v};
    const std::uint32_t recA = createRecord(db.storage, row, 1, 0);
    // Builds a record by hand around the copied element: two zeroed header words and one value
    // word, which is word 2. createRecord would store the value afresh, and the copy itself would
    // never be compared.
    const std::uint32_t recB = allocZeroed(db.storage, 4);
    std::uint8_t* bytes = db.alloc().lock(recB);
    dataFile::setWordAt(bytes, 2, copy);
    db.alloc().setDirty(recB);
    db.alloc().unlock(recB);
    ASSERT_EQ(compareRecords(db.storage, result, recA, recB, key), 1);
    EXPECT_EQ(result, 0) << v.type;
  }
  std::uint32_t copy = 0;
  EXPECT_EQ(copyValue(db.storage, copy, 5, kTypeRelation), 0);
  EXPECT_TRUE(db.said("Object of type 0x101 cannot be copied\n"));
  // Element 0 is NULL and copies successfully, even for a type whose elements cannot be copied.
  EXPECT_EQ(copyValue(db.storage, copy, 0, kTypeRelation), 1);
}

TEST(typedValues, RecordsHoldUpToTheirLimitAndFreeWhatAFailureStored) {
  TestDatabase db(10);
  const std::int32_t v = 1;
  // A record takes 8 header bytes and 4 per value. 62 values make 256 bytes, which is refused,
  // while 61 make 252 and fit.
  std::vector<HTypedValue> values(62, HTypedValue{kTypeInteger, &v});
  EXPECT_EQ(createRecord(db.storage, values.data(), 62, 0), 0u);
  EXPECT_TRUE(db.said("Invalid allocation size 256\n"));
  const std::uint32_t full = createRecord(db.storage, values.data(), 61, 7);
  ASSERT_NE(full, 0u);
  std::uint8_t* bytes = db.alloc().lock(full);
  // The last argument of createRecord goes into the first header word, and the second starts at 0.
  EXPECT_EQ(dataFile::wordAt(bytes, 0), 7u);
  EXPECT_EQ(dataFile::wordAt(bytes, 1), 0u);
  db.alloc().unlock(full);

  // A failure part way frees the values stored before it.
  const std::uint32_t probe = storeInteger(db.storage, 3);
  ASSERT_EQ(db.alloc().free(probe), 1);
  const HTypedValue failing[] = {{kTypeInteger, &v}, {kTypeVarchar, ""}};
  EXPECT_EQ(createRecord(db.storage, failing, 2, 0), 0u);
  EXPECT_EQ(storeInteger(db.storage, 3), probe);

  const std::int32_t types[] = {kTypeInteger, kTypeInteger};
  const std::uint32_t small = createRecord(db.storage, values.data(), 1, 0);
  // Two types would reach past the record's single value, so the record is refused instead of
  // freeing a word that is not there.
  EXPECT_EQ(freeRecord(db.storage, small, types), 0) << "more types than values";
}

TEST(typedValues, IntegerListsAndZeroedElements) {
  TestDatabase db(8);
  HValueArray list(4, 4);
  for (std::int32_t v : {5, -1, 70000}) list.addValue(v);
  const std::uint32_t element = storeIntegerList(db.storage, list);
  ASSERT_NE(element, 0u);
  std::uint8_t* bytes = db.alloc().lock(element);
  // The list is stored as its count followed by the values, 4 words or 16 bytes here, with -1 kept
  // as all ones.
  EXPECT_EQ(dataFile::wordAt(bytes, 0), 3u);
  EXPECT_EQ(dataFile::wordAt(bytes, 2), 0xFFFFFFFFu);
  EXPECT_EQ(dataFile::wordAt(bytes, 3), 70000u);
  db.alloc().unlock(element);
  EXPECT_EQ(db.alloc().elementSize(element), 16);
  EXPECT_EQ(allocZeroed(db.storage, 0), 0u);
  // The size asked for leaves out the two header words, so 12 bytes become an element of 20. A
  // size of 0 is refused.
  EXPECT_EQ(db.alloc().elementSize(allocZeroed(db.storage, 12)), 20);
}
