/*
 * Checks the SQL literal that a value holder writes for each column type. Every case goes the same
 * way: the type makes a holder, the holder takes its value from the address of a field, and the
 * literal is written with the help of the database's date formats. Types whose values have no
 * literal form must return 0 and leave the output empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "TestDatabase.h"
#include "foundation/datamodel/HDateType.h"
#include "foundation/datamodel/HIntegerType.h"
#include "foundation/datamodel/HLongRawType.h"
#include "foundation/datamodel/HRealType.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/datamodel/HTimestampType.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/io/HMemoryStream.h"

namespace {

// Holders read through the address of a member, so texts are kept as named pointers and the cases
// pass &kQuoted, a pointer to a pointer.
const char* const kQuoted = "it's";
const char* const kLines = "a\nb\r\nc";
const char* const kEmpty = "";
const char* const kNull = nullptr;
const std::int32_t kZero = 0;
const std::int32_t kNumber = -1234;
const std::int32_t kYes = 5;
const double kHalf = 2.5;
// Six decimals would turn this into 0.000000; the expected literal 0.0000001 keeps the value.
const double kSmall = 1e-7;

}  // namespace

// Every column type's literal as the engine's dialect reads it: quotes inside
// texts doubled, line feeds raw inside the quotes, dates as 'YYYYMMDD:n'.
TEST(HValueHolder, SqlLiteralOfEveryColumnType) {
  HDate date(8, 1, 2005);
  HDateTime timestamp(2005, 1, 8, 1, 0, 0, 250);
  HMemoryStream bytes(16);
  bytes.write("xy", 2);
  const HEnumItem items[] = {{'A', "first"}, {'B', "second"}, {'C', nullptr}};
  // An index into items, not a code: 1 selects the second entry, whose code gives 'B'.
  std::int32_t secondItem = 1;

  struct Case {
    const char* what;
    std::shared_ptr<HDataType> type;
    const void* block;
    int result;
    const char* literal;
  };
  auto text = std::make_shared<HStringType>(0, 20, 1);
  auto integer = std::make_shared<HIntegerType>(0);
  auto id = std::make_shared<HIdType>();
  auto real = std::make_shared<HRealType>();
  auto longText = std::make_shared<HLongStringType>(1024);
  auto longRaw = std::make_shared<HLongRawType>(1024);
  // Zero is a real value for an integer but null for an id. The timestamp's last part is
  // milliseconds since midnight: one hour is 3600000, plus 250 gives 3600250.
  const Case cases[] = {
      {"text", text, &kQuoted, 1, "'it''s'"},
      {"text with line feeds", text, &kLines, 1, "'a\nb\r\nc'"},
      {"empty text", text, &kEmpty, 1, "null"},
      {"null text", text, &kNull, 1, "null"},
      {"integer", integer, &kNumber, 1, "-1234"},
      {"integer zero", integer, &kZero, 1, "0"},
      {"id", id, &kNumber, 1, "-1234"},
      {"id zero", id, &kZero, 1, "null"},
      {"real", real, &kHalf, 1, "2.500000"},
      {"small real", real, &kSmall, 1, "0.0000001"},
      {"flag", std::make_shared<HFlagType>(), &kYes, 1, "'Y'"},
      {"enum", std::make_shared<HEnumIntegerType>(items), &secondItem, 1, "'B'"},
      {"date", std::make_shared<HDateType>(), &date, 1, "'20050108:0'"},
      {"timestamp", std::make_shared<HTimestampType>(), &timestamp, 1, "'20050108:3600250'"},
      {"long text", longText, &kQuoted, 0, ""},
      {"long raw", longRaw, &bytes, 0, ""},
      {"raw", std::make_shared<HRawType>(), &bytes, 0, ""},
  };
  TestDatabase database;
  for (const Case& c : cases) {
    std::unique_ptr<HValueHolder> holder(c.type->newValueHolder());
    ASSERT_NE(holder, nullptr) << c.what;
    holder->setValue(c.block);
    // A new sink for each case, so a refused type is seen to have written nothing.
    HStringBuilder sink;
    EXPECT_EQ(holder->writeSqlLiteral(sink, &database), c.result) << c.what;
    EXPECT_STREQ(sink.text(), c.literal) << c.what;
  }
}
