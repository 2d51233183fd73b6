/*
 * Checks the printf-like formatter through two sinks: a string builder, whose text the format()
 * helper returns, and a recording sink that logs its hook calls. Tables pair a format and one
 * argument with the exact text expected, for integers, reals, grouped money and letters without a
 * rule. The last tests turn to the record fields made from a parsed conversion and to the growth
 * of the builder's own buffer.
 */
#include "foundation/text/HTextSink.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/HFormatItem.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/time/HDate.h"

namespace {
template <typename... Args>
std::string format(const char* f, Args... args) {
  HStringBuilder builder;
  formatString(builder, f, args...);
  // The conversion to std::string copies the characters before the builder goes out of scope.
  return builder.text();
}

// Counts the hook calls and what was written.
class RecordingSink : public HTextSink {
 public:
  void write(const char* text) override {
    written += text;
    ++writes;
  }
  // printf hands this value back as its result, so the first completed call on a fresh sink
  // returns 1.
  int endWrite() override { return ++ends; }
  std::string written;
  int writes = 0;
  int ends = 0;
};
}  // namespace

TEST(HTextSink, IntegerConversions) {
  struct Case {
    const char* format;
    int arg;
    const char* expected;
  };
  // The zero-padded width of %X counts digits only: 255 under %08X gives eight digits after the
  // 0x, ten characters in all. Without the zero flag the width of %x has no effect, so %8x of 10
  // stays 0xA. A star takes no argument, which is why %*d still prints the 5.
  const Case cases[] = {
      {"%d", 42, "42"},
      {"%5d|", -7, "   -7|"},
      {"%-4d|", 3, "3   |"},
      {"%X", 255, "0xFF"},
      {"%08X", 255, "0x000000FF"},
      {"%H", 255, "FF"},
      {"%04H", 10, "000A"},
      {"%x", 10, "0xA"},
      {"%8x", 10, "0xA"},
      {"%b", 2, "TRUE"},
      {"%b", 0, "FALSE"},
      {"%c", 'q', "q"},
      {"a%zb", 1, "aTRUE"},
      {"%ld", 12, "12"},
      {"%lld", 13, "13"},
      {"%*d", 5, "5"},
      {"%#d", 5, "5"},
      {"%#X", 255, "0x0XFF"},
      {"%d%%", 50, "50%"},
      {"%d", -2147483647 - 1, "-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(format(c.format, c.arg), c.expected) << c.format;
}

TEST(HTextSink, RealAndMoneyConversions) {
  struct Case {
    const char* format;
    double arg;
    const char* expected;
  };
  // Money is rounded to two decimals before it is grouped: 999.999 becomes 1000.00 and so gains a
  // separator. The minus sign is no digit place, so -123456 has no separator right after it, and
  // -0.05 keeps its sign although the part before the point is 0.
  const Case cases[] = {
      {"%5.2f", 3.14159, " 3.14"},
      {"%hf", 1.5, "1.500000"},
      {"%f", 0.5, "0.500000"},
      {"%m", 0.5, "0.50"},
      {"%m", 0.04, "0.04"},
      {"%m", 999.999, "1'000.00"},
      {"%m", 1234567.891, "1'234'567.89"},
      {"%m", 0.05, "0.05"},
      {"%m", 0, "0.00"},
      {"%m", -1234.5, "-1'234.50"},
      {"%m", -123456, "-123'456.00"},
      {"%m", 100, "100.00"},
      {"%m", -0.05, "-0.05"},
      {"%m", -0.5, "-0.50"},
      {"%m", 1000, "1'000.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(format(c.format, c.arg), c.expected) << c.format << " " << c.arg;
}

TEST(HTextSink, HugeValuesDoNotOverflow) {
  std::string big = format("%f", 1e300);
  EXPECT_EQ(big.size(), 308u);  // 301 digits, the point and six decimals
  EXPECT_EQ(big.substr(0, 2), "10");
  // A width of 400 is honoured in full: 399 blanks, the digit and the bar make 401.
  EXPECT_EQ(format("%400d|", 1).size(), 401u);
  std::string money = format("%m", 1e60);
  // The money area keeps at most 50 places before the point.
  EXPECT_EQ(money[money.size() - 3], '.');
  // Fifty places, the point and two decimals make 53.
  EXPECT_LE(money.size(), 53u);
}

TEST(HTextSink, TextsPercentSignsAndUnknownLetters) {
  struct Case {
    const char* format;
    const char* expected;
  };
  // A percent sign that ends the format is dropped, so "50%" prints 50, while a doubled one prints
  // once.
  const Case cases[] = {
      {"%%", "%"},
      {"50%", "50"},
      {"plain", "plain"},
      {"", ""},
      // Letters the library has no rule for print as they stand and take no
      // argument: the %s after them still gets the first argument.
      {"%u %s", "%u first"},
      {"%i|%s", "%i|first"},
      {"%5.1e/%s", "%5.1e/first"},
      {"%u%%", "%u%"},
  };
  for (const Case& c : cases) EXPECT_EQ(format(c.format, "first"), c.expected) << c.format;
  // A null text prints as nothing and is not padded either: %-10s leaves no blanks between the
  // bars.
  EXPECT_EQ(format("%s|%-10s|", "a", static_cast<const char*>(nullptr)), "a||");
}

TEST(HTextSink, DateConversion) {
  HDate date(5, 3, 2004);
  EXPECT_EQ(format("%t", &date), "05.03.2004");
  // The cast gives the null the pointer type that goes with %t; a null date prints zeros in the
  // same layout.
  EXPECT_EQ(format("%t", static_cast<const HDate*>(nullptr)), "00.00.0000");
}

TEST(HTextSink, NullFormatWritesNothing) {
  RecordingSink sink;
  // A null format returns before the end hook runs, so the count stays at 0 and the next call is
  // the one that returns 1.
  EXPECT_EQ(sink.printf(nullptr), 0);
  EXPECT_EQ(sink.writes, 0);
  EXPECT_EQ(sink.ends, 0);
  EXPECT_EQ(sink.printf("a%db", 1), 1);
  EXPECT_EQ(sink.written, "a1b");
  EXPECT_EQ(sink.ends, 1);
}

TEST(HTextSink, PlainRunsAreWrittenWhole) {
  RecordingSink sink;
  sink.printf("hello %s world", "big");
  // "hello ", "big", " world"
  EXPECT_EQ(sink.writes, 3);
  EXPECT_EQ(sink.written, "hello big world");
}

TEST(HTextSink, NullSinkDiscards) { EXPECT_EQ(nullSink().printf("%d", 5), 0); }

TEST(HFormatItem, RecordFieldsForTextNumberMoneyDate) {
  struct Case {
    const char* conversion;
    int kind;
  };
  // Kind 0 marks the conversions that have no record field, for which createField() returns null.
  const Case cases[] = {{"%s", HRecordField::kText},
                        {"%d", HRecordField::kInteger},
                        {"%m", HRecordField::kMoney},
                        {"%t", HRecordField::kDate},
                        {"%f", 0},
                        {"%X", 0}};
  for (const Case& c : cases) {
    // Parsing starts at the letter behind the percent sign and moves p past it, here from 1 to 2.
    int p = 1;
    HFormatItem item;
    ASSERT_TRUE(HFormatItem::parse(c.conversion, p, item));
    EXPECT_EQ(p, 2);
    HRecordField* field = item.createField(12);
    if (c.kind == 0) {
      EXPECT_EQ(field, nullptr) << c.conversion;
    } else {
      ASSERT_NE(field, nullptr) << c.conversion;
      EXPECT_EQ(field->kind, c.kind);
      EXPECT_EQ(field->memberOffset, 12);
    }
    // The caller owns the field; for the rows without one this deletes null, which does nothing.
    delete field;
  }
}

TEST(HStringBuilder, WritesResetAndGrowth) {
  HStringBuilder builder;
  EXPECT_EQ(builder.buffer().capacity(), 8);
  builder.write("ab");
  builder.write("cd");
  builder.write("");
  builder.write(nullptr);
  EXPECT_STREQ(builder.text(), "abcd");
  EXPECT_EQ(builder.length(), 4);
  // Four characters and six more, with the terminator, no longer fit the first 8, and the capacity
  // jumps to 4096. The reset below empties the text but keeps that buffer.
  builder.write("efghij");
  EXPECT_EQ(builder.buffer().capacity(), 4096);
  builder.reset();
  EXPECT_STREQ(builder.text(), "");
  EXPECT_EQ(builder.buffer().capacity(), 4096);

  // Past 64 KB the builder grows by 64 KB steps.
  std::string chunk(70000, 'z');
  builder.write(chunk.c_str());
  EXPECT_EQ(builder.buffer().growBy(), 0x10000);
  EXPECT_EQ(builder.length(), 70000);
  EXPECT_STREQ(builder.toString().text(), chunk.c_str());

  HStringBuilder doubling;
  // Seven characters and a terminator make exactly the initial capacity of 8, so the next write
  // has to grow while its source still lies in the old buffer.
  doubling.write("abcdefg");
  doubling.write(doubling.text());  // its own text, across the first growth
  EXPECT_STREQ(doubling.text(), "abcdefgabcdefg");
}
