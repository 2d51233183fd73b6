/*
 * Checks the holders that carry one column value between program and database: setting and copying
 * it, its null state, its SQL literal and the buffer offered for binding. Accepting a column type
 * can reset and resize that buffer, and bindInfo() then tells its address, size and type code;
 * several tests write into it directly to act as a fetch. Long and raw values keep their bytes in
 * a stream and pass them through the bound buffer one chunk at a time. Copies of plain values are
 * handed back to the holder that made them.
 */
#include "foundation/datamodel/HValueHolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "foundation/datamodel/HDateColumnValue.h"
#include "foundation/datamodel/HIntegerColumnValue.h"
#include "foundation/datamodel/HLongValueHolder.h"
#include "foundation/datamodel/HRealColumnValue.h"
#include "foundation/datamodel/HStringColumnValue.h"
#include "foundation/datamodel/HTimestampColumnValue.h"
#include "foundation/io/HMemoryStream.h"
#include "foundation/text/HStringBuilder.h"

namespace {

// Writes the literal with no driver given. The optional result receives 1 when a literal was
// written and 0 when the value has none, in which case the text stays empty.
std::string literalOf(HValueHolder& holder, int* result = nullptr) {
  HStringBuilder sink;
  int written = holder.writeSqlLiteral(sink, nullptr);
  if (result) *result = written;
  return sink.text();
}

std::string textLiteral(const char* text) {
  HStringColumnValue holder;
  holder.setValue(&text);
  return literalOf(holder);
}

// Only for holders whose copy is a 32-bit integer. The number is read out before the copy is given
// back.
std::int32_t intCopy(HValueHolderBase& holder) {
  void* copy = holder.getValueCopy();
  std::int32_t value = *static_cast<std::int32_t*>(copy);
  holder.freeValueCopy(copy);
  return value;
}

}  // namespace

TEST(HStringColumnValue, QuotesAndNulls) {
  struct Case {
    const char* text;
    const char* literal;
  };
  // Each quote is doubled and one pair is put around the text, so two quotes become six: four from
  // doubling plus the outer two. Line breaks and percent signs pass unchanged, so the text must
  // not be used as a format. Empty and null texts both give an unquoted null.
  const Case cases[] = {
      {"O'Neil", "'O''Neil'"}, {"a\nb", "'a\nb'"}, {"a\r\nb", "'a\r\nb'"}, {"''", "''''''"}, {"", "null"},
      {nullptr, "null"},       {"%s%d", "'%s%d'"}, {"plain", "'plain'"},
  };
  for (const Case& c : cases) EXPECT_EQ(textLiteral(c.text), c.literal) << (c.text ? c.text : "null");
}

TEST(HStringColumnValue, BufferForTextColumns) {
  HStringColumnValue holder;
  const char* text = "hello";
  holder.setValue(&text);
  // A refused column type leaves the held text alone; accepting one, as below, empties the buffer
  // for the coming fetch.
  EXPECT_EQ(holder.acceptsColumnType(kColumnInteger, 10), 0);
  EXPECT_STREQ(holder.text(), "hello");
  EXPECT_EQ(holder.acceptsColumnType(kColumnText, 10), 1);
  void* buffer;
  int size, type, flags;
  holder.bindInfo(buffer, size, type, flags);
  // Room for the column's 10 characters and the terminating zero, which the ten digits copied in
  // below fill exactly.
  EXPECT_EQ(size, 11);
  EXPECT_EQ(type, kColumnText);
  EXPECT_EQ(flags, 0);
  EXPECT_EQ(static_cast<char*>(buffer)[0], '\0');
  EXPECT_EQ(holder.isNull(), 1);
  std::strcpy(static_cast<char*>(buffer), "0123456789");
  // The null state follows the buffer's content, so a text written there from outside counts at
  // once without another call.
  EXPECT_EQ(holder.isNull(), 0);
  holder.clear();
  EXPECT_EQ(holder.isNull(), 1);
  // clear() empties the buffer in place, so an address that was already bound stays valid.
  EXPECT_EQ(holder.text(), buffer);

  void* copy = holder.getValueCopy();
  // The copy of an empty holder holds an empty text, not a null pointer.
  EXPECT_STREQ(*static_cast<char**>(copy), "");
  holder.freeValueCopy(copy);
}

TEST(HFlagColumnValue, KeepsYesOrNo) {
  HFlagColumnValue holder;
  std::int32_t five = 5, zero = 0;
  // Any nonzero number is stored as "Y", so the 5 comes back as 1.
  holder.setValue(&five);
  EXPECT_STREQ(holder.text(), "Y");
  EXPECT_EQ(intCopy(holder), 1);
  EXPECT_EQ(literalOf(holder), "'Y'");
  holder.setValue(&zero);
  EXPECT_STREQ(holder.text(), "N");
  EXPECT_EQ(intCopy(holder), 0);

  // Texts fetched from a column: only "Y" is yes.
  const char* texts[] = {"y", "YES", "Y"};
  // The match is exact: lower case and longer words count as no.
  const std::int32_t expected[] = {0, 0, 1};
  for (int i = 0; i < 3; ++i) {
    holder.acceptsColumnType(kColumnText, 4);
    void* buffer;
    int size, type, flags;
    holder.bindInfo(buffer, size, type, flags);
    std::strcpy(static_cast<char*>(buffer), texts[i]);
    EXPECT_EQ(intCopy(holder), expected[i]) << texts[i];
  }
}

TEST(HEnumColumnValue, IndexesItsCodes) {
  HEnumColumnValue holder{'A', 'B', 'C'};
  EXPECT_EQ(holder.codeCount(), 3);
  struct Case {
    std::int32_t index;
    const char* stored;
    std::int32_t back;
  };
  // An index outside 0 to 2 falls back to the first code, so 7, -1 and 3 all store "A" and read
  // back as 0.
  const Case cases[] = {{7, "A", 0}, {-1, "A", 0}, {2, "C", 2}, {1, "B", 1}, {3, "A", 0}};
  for (const Case& c : cases) {
    holder.setValue(&c.index);
    EXPECT_STREQ(holder.text(), c.stored) << c.index;
    EXPECT_EQ(intCopy(holder), c.back) << c.index;
  }
  holder.acceptsColumnType(kColumnText, 4);
  void* buffer;
  int size, type, flags;
  holder.bindInfo(buffer, size, type, flags);
  std::strcpy(static_cast<char*>(buffer), "Z");
  // A fetched code that is not in the list reads as index 0.
  EXPECT_EQ(intCopy(holder), 0);

  // Without any codes there is nothing to store: the literal is null, and reading still gives
  // index 0.
  HEnumColumnValue none;
  std::int32_t index = 0;
  none.setValue(&index);
  EXPECT_EQ(literalOf(none), "null");
  EXPECT_EQ(intCopy(none), 0);
}

TEST(HIntegerColumnValue, LiteralsAndBinding) {
  HIntegerColumnValue integer;
  HIdColumnValue id;
  // Zero is an ordinary value for an integer but stands for null in an id.
  EXPECT_EQ(literalOf(integer), "0");
  EXPECT_EQ(literalOf(id), "null");
  EXPECT_EQ(integer.isNull(), 0);
  EXPECT_EQ(id.isNull(), 1);
  std::int32_t value = -17;
  id.setValue(&value);
  EXPECT_EQ(literalOf(id), "-17");
  EXPECT_EQ(id.isNull(), 0);
  EXPECT_EQ(intCopy(id), -17);
  // Goes through the type codes 0 to 10 to show that only the integer and object id columns are
  // accepted.
  for (int type = 0; type <= 10; ++type)
    EXPECT_EQ(id.acceptsColumnType(type, 4), type == kColumnInteger || type == kColumnObjectId) << type;
  void* buffer;
  int size, type, flags;
  id.bindInfo(buffer, size, type, flags);
  // The bound buffer is the holder's value itself, so a fetch needs no further step to store it.
  EXPECT_EQ(*static_cast<std::int32_t*>(buffer), -17);
  EXPECT_EQ(size, 4);
  EXPECT_EQ(type, kColumnInteger);
  id.clear();
  EXPECT_EQ(id.value(), 0);
}

TEST(HRealColumnValue, LiteralKeepsEveryDigit) {
  struct Case {
    double value;
    const char* literal;
  };
  // At least six decimals are written, and more only where they are needed to read back the same
  // double. Six would turn 1e-7 into zero, so it gets seven, while 0.1 is already exact with
  // "0.100000".
  const Case cases[] = {
      {2.5, "2.500000"},
      {0.0, "0.000000"},
      {-1.25, "-1.250000"},
      {1e-7, "0.0000001"},
      {0.1, "0.100000"},
      {1.0 / 3.0, "0.3333333333333333"},
      {123456.7890123, "123456.7890123"},
      {1e20, "100000000000000000000.000000"},
  };
  for (const Case& c : cases) {
    HRealColumnValue holder;
    holder.setValue(&c.value);
    int result = 0;
    std::string literal = literalOf(holder, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(literal, c.literal);
    // Exact equality is intended: the literal has to give back the same double, not one close to
    // it.
    EXPECT_EQ(std::strtod(literal.c_str(), nullptr), c.value) << literal;
  }
  // The largest double in fixed form: no exponent, and it reads back.
  HRealColumnValue big;
  double max = 1.7976931348623157e308;
  big.setValue(&max);
  std::string literal = literalOf(big);
  EXPECT_EQ(literal.find_first_of("eE"), std::string::npos);
  EXPECT_EQ(std::strtod(literal.c_str(), nullptr), max);
  EXPECT_EQ(big.acceptsColumnType(kColumnInteger, 8), 1);
  EXPECT_EQ(big.acceptsColumnType(kColumnText, 8), 0);
}

TEST(HRealColumnValue, NoLiteralForNanOrInfinity) {
  // The dialect's real literal is digits and a point; these values can only
  // travel bound as a parameter.
  const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (double value : values) {
    HRealColumnValue holder;
    holder.setValue(&value);
    // Starts at 1, so the 0 checked below must have come from the call.
    int result = 1;
    EXPECT_EQ(literalOf(holder, &result), "") << value;
    EXPECT_EQ(result, 0) << value;
    void* buffer;
    int size, type, flags;
    holder.bindInfo(buffer, size, type, flags);
    // Compares bytes because NaN is not equal even to itself.
    EXPECT_EQ(std::memcmp(buffer, &value, sizeof value), 0);
    EXPECT_EQ(type, kColumnReal);
  }
}

TEST(HDateColumnValue, NoLiteralWithoutADriver) {
  HDateColumnValue date;
  HTimestampColumnValue timestamp;
  int result = 1;
  // Without a driver nothing is written, not even null, and the result 0 tells the caller so.
  EXPECT_EQ(literalOf(date, &result), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(literalOf(timestamp, &result), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(date.acceptsColumnType(kColumnDate, 0), 1);
  // A date holder refuses timestamp columns, while a timestamp holder takes both kinds.
  EXPECT_EQ(date.acceptsColumnType(kColumnTimestamp, 0), 0);
  EXPECT_EQ(timestamp.acceptsColumnType(kColumnTimestamp, 0), 1);
  EXPECT_EQ(timestamp.acceptsColumnType(kColumnDate, 0), 1);
  date.clear();
  timestamp.clear();
  EXPECT_EQ(date.date().dayNumber(), 0);
  EXPECT_EQ(timestamp.dateTime().date().dayNumber(), 0);
  EXPECT_EQ(timestamp.dateTime().time().milliseconds(), 0);
  void* buffer;
  int size, type, flags;
  timestamp.bindInfo(buffer, size, type, flags);
  // The bound buffer is the holder's own date and time object, so a fetch fills it directly.
  EXPECT_EQ(buffer, &timestamp.dateTime());
  EXPECT_EQ(type, kColumnTimestamp);

  HDate day(8, 1, 2005);
  date.setValue(&day);
  void* copy = date.getValueCopy();
  EXPECT_EQ(static_cast<HDate*>(copy)->dayNumber(), day.dayNumber());
  date.freeValueCopy(copy);
}

TEST(HLongValueHolder, LongTextThroughTheStream) {
  // The 8 is the chunk size, kept small so that the text below needs several chunks.
  HLongStringColumnValue holder(8);
  const char* none = nullptr;
  holder.setValue(&none);
  EXPECT_EQ(holder.isNull(), 1);
  int result = 1;
  // Unlike the short text holder, this one writes no null literal for a missing text.
  EXPECT_EQ(literalOf(holder, &result), "");
  EXPECT_EQ(result, 0);

  const char* text = "a long text of 27 letters.";
  holder.setValue(&text);
  // The text has 26 characters; the stream also stores the terminating zero, which makes 27.
  EXPECT_EQ(holder.stream().size(), 27);
  EXPECT_EQ(holder.isNull(), 0);
  void* copy = holder.getValueCopy();
  EXPECT_STREQ(*static_cast<char**>(copy), text);
  holder.freeValueCopy(copy);

  // A bind sends it in chunks of the chunk size.
  void* buffer;
  int size, type, flags;
  holder.bindInfo(buffer, size, type, flags);
  EXPECT_EQ(size, 8);
  EXPECT_EQ(type, kColumnLongText);
  std::string sent;
  // Direction 1 moves the next piece of the stream into the buffer and returns its length: 8, 8,
  // 8, 3, then 0, which ends the loop. Each call reuses the buffer, so a piece has to be saved
  // before the next call.
  for (int n; (n = holder.transferChunk(0, 1)) > 0;) sent.append(static_cast<char*>(buffer), n);
  EXPECT_EQ(sent, std::string(text, 27));

  holder.clear();
  void* empty = holder.getValueCopy();
  // A cleared holder still gives a usable empty text.
  EXPECT_STREQ(*static_cast<char**>(empty), "");
  holder.freeValueCopy(empty);
  EXPECT_EQ(holder.acceptsColumnType(kColumnLongRaw, 0), 0);
  EXPECT_EQ(holder.acceptsColumnType(kColumnLongText, 0), 1);
}

TEST(HLongValueHolder, FetchInPiecesAppends) {
  HLongRawColumnValue holder(1024);
  ASSERT_EQ(holder.acceptsColumnType(kColumnLongRaw, 0), 1);
  void* buffer;
  int size, type, flags;
  holder.bindInfo(buffer, size, type, flags);
  EXPECT_EQ(size, 1024);
  holder.clear();
  // Direction 0 appends the given number of bytes from the buffer to the stream. The address taken
  // before clear() is still used here, so clearing must not move the buffer. The pieces add up to
  // 1024 + 1024 + 100 = 2148.
  for (int piece : {1024, 1024, 100}) {
    std::memset(buffer, piece == 100 ? 'z' : 'a', static_cast<std::size_t>(piece));
    EXPECT_EQ(holder.transferChunk(piece, 0), piece);
  }
  EXPECT_EQ(holder.stream().size(), 2148);
  // A piece larger than the buffer is cut to it.
  EXPECT_EQ(holder.transferChunk(5000, 0), 1024);
  holder.resetStream(0);
  EXPECT_EQ(holder.isNull(), 1);

  // The holder hands out its own stream.
  EXPECT_EQ(holder.getValueCopy(), &holder.stream());
  HMemoryStream source(16);
  source.write("raw bytes", 9);
  holder.setValue(&source);
  EXPECT_EQ(holder.stream().size(), 9);
  // The stream is rewound after the copy, so that sending it starts at the first byte.
  EXPECT_EQ(holder.stream().position(), 0);
}

TEST(HRawColumnValue, ChunkFollowsTheValue) {
  HRawColumnValue holder;
  // Without a value the chunk is 512. Setting a value makes the chunk as long as the value, so its
  // 10 bytes travel in one piece.
  EXPECT_EQ(holder.chunkSize(), 512);
  HMemoryStream source(16);
  source.write("0123456789", 10);
  holder.setValue(&source);
  EXPECT_EQ(holder.chunkSize(), 10);
  void* buffer;
  int size, type, flags;
  holder.bindInfo(buffer, size, type, flags);
  EXPECT_EQ(size, 10);
  EXPECT_EQ(type, kColumnRaw);
  EXPECT_EQ(holder.transferChunk(0, 1), 10);
  EXPECT_EQ(std::memcmp(buffer, "0123456789", 10), 0);

  // Accepting a column takes over the column's size as the chunk size and drops the value held so
  // far.
  EXPECT_EQ(holder.acceptsColumnType(kColumnRaw, 300), 1);
  EXPECT_EQ(holder.chunkSize(), 300);
  EXPECT_EQ(holder.isNull(), 1);
  EXPECT_EQ(holder.acceptsColumnType(kColumnLongRaw, 300), 0);
}
