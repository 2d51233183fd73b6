/*
 * Tests the data type classes, which interpret untyped value blocks: they create, copy, compare,
 * parse, print and stream them. A block is a void pointer whose layout only its type knows, such
 * as an int32, a double, a char pointer, an HDateTime or a memory stream. Blocks made by a type go
 * back to that type's deleteValue. The tests set out how each type treats null blocks and null
 * texts, since these rules differ between types.
 */
#include "foundation/datamodel/HDataType.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/datamodel/HControlOnlyType.h"
#include "foundation/datamodel/HDateType.h"
#include "foundation/datamodel/HImageType.h"
#include "foundation/datamodel/HIntegerType.h"
#include "foundation/datamodel/HLongRawType.h"
#include "foundation/datamodel/HRealType.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/datamodel/HTimestampType.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/io/HMemoryStream.h"
#include "foundation/text/HString.h"
#include "foundation/text/heapStrings.h"
#include "foundation/time/HDateTime.h"

namespace {

// An HString can hold a null text, and std::string must not be built from null, so null becomes
// the empty string.
std::string typeNameOf(const HDataType& type) {
  HString name;
  type.typeName(name);
  return name.text() ? name.text() : "";
}

// Maps a null text to "", so a comparison with "" does not tell a null text from an empty one.
std::string textOf(const HDataType& type, const void* block) {
  HString text;
  type.toText(text, block);
  return text.text() ? text.text() : "";
}

// Copies the whole stream from offset 0 so that the exact stored bytes can be compared.
std::vector<unsigned char> bytesOf(HMemoryStream& stream) {
  std::vector<unsigned char> bytes(static_cast<std::size_t>(stream.size()));
  stream.copyOut(0, bytes.data(), stream.size());
  return bytes;
}

}  // namespace

TEST(HDataType, NamesAndEditorSizes) {
  // The unique_ptr makes a case impossible to copy, so the table is built in place and read by
  // reference.
  struct Case {
    std::unique_ptr<HDataType> type;
    const char* name;
    int columns;
    int rows;
  };
  Case cases[] = {
      {std::make_unique<HIntegerType>(0), "Integer", 8, 1},
      {std::make_unique<HIdType>(), "ID", 8, 1},
      {std::make_unique<HRealType>(), "Real", 8, 1},
      {std::make_unique<HStringType>(1, 70, 15), "String", 70, 15},
      {std::make_unique<HFlagType>(), "String", 2, -1},
      {std::make_unique<HLongStringType>(1024), "LongString", 20, 1},
      {std::make_unique<HDateType>(), "Date", 0, 1},
      {std::make_unique<HTimestampType>(), "Timestamp", 12, 1},
      {std::make_unique<HLongRawType>(1024), "LongRaw", 8, 1},
      {std::make_unique<HRawType>(), "Raw", 8, 1},
      {std::make_unique<HImageType>(nullptr), "", 8, 1},
      {std::make_unique<HControlOnlyType>(), "", -1, -1},
      {std::make_unique<HButtonType>("Go", nullptr), "", -1, -1},
      {std::make_unique<HProgressType>(30), "", 30, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(typeNameOf(*c.type), c.name) << c.name;
    EXPECT_EQ(c.type->columns(), c.columns) << c.name;
    EXPECT_EQ(c.type->rows(), c.rows) << c.name;
  }
  // The bits below 0x1000 do not come through: 0x0FFF gives 0, while 0x1000 is kept.
  EXPECT_EQ(HStringType(0x1000, 20, 1).optionFlag(), 0x1000);
  EXPECT_EQ(HStringType(0x0FFF, 20, 1).optionFlag(), 0);
}

TEST(HDataType, FactoryForBindingCodes) {
  struct Case {
    int code;
    const char* name;
  };
  // Codes do not map one to one to names: 0, 1 and 7 all give "Integer", and 2 and 3 both give
  // "String".
  const Case cases[] = {{0, "Integer"}, {1, "Integer"}, {2, "String"}, {3, "String"},
                        {4, "ID"},      {5, "Date"},    {6, "Real"},   {7, "Integer"}};
  for (const Case& c : cases) {
    // The factory returns a raw pointer that the caller owns.
    std::unique_ptr<HDataType> type(dataTypeForCode(c.code));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(typeNameOf(*type), c.name) << c.code;
  }
  std::unique_ptr<HDataType> flag(dataTypeForCode(3));
  // Code 3 calls itself "String" just like code 2, so only the dynamic type tells the flag type
  // apart.
  EXPECT_NE(dynamic_cast<HFlagType*>(flag.get()), nullptr);
  std::unique_ptr<HDataType> text(dataTypeForCode(2));
  EXPECT_EQ(text->columns(), 20);
}

TEST(HIntegerType, TextValuesAndStreams) {
  HIntegerType type(0);
  std::int32_t value = -42;
  EXPECT_EQ(textOf(type, &value), "-42");
  // A missing block prints as "0", not as an empty text.
  EXPECT_EQ(textOf(type, nullptr), "0");
  EXPECT_EQ(type.toReal(&value), -42.0);

  struct Parse {
    const char* text;
    std::int32_t value;
  };
  // Text that is not a number, an empty text and a null text still give a valid block, holding 0.
  const Parse parses[] = {{"17", 17}, {"-5", -5}, {"x", 0}, {"", 0}, {nullptr, 0}};
  for (const Parse& p : parses) {
    void* block = type.newValueFromText(p.text, nullptr);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(*static_cast<std::int32_t*>(block), p.value) << (p.text ? p.text : "null");
    type.deleteValue(block);
  }

  void* fresh = type.newValue();
  EXPECT_EQ(*static_cast<std::int32_t*>(fresh), 0);
  type.deleteValue(fresh);

  // The value 1 has a single nonzero byte, and its position shows the byte order.
  std::int32_t one = 1;
  HMemoryStream little(16), big(16);
  EXPECT_EQ(type.writeValue(&one, little), 1);
  EXPECT_EQ(type.writeValueBigEndian(&one, big), 1);
  EXPECT_EQ(bytesOf(little), (std::vector<unsigned char>{1, 0, 0, 0}));
  EXPECT_EQ(bytesOf(big), (std::vector<unsigned char>{0, 0, 0, 1}));

  std::int32_t target = 9;
  // A null source resets the integer to 0. The timestamp type leaves its target unchanged in the
  // same situation.
  type.copyValue(&target, nullptr);
  EXPECT_EQ(target, 0);
  type.copyValue(&target, &value);
  EXPECT_EQ(target, -42);
  std::int32_t a = 3, b = 5;
  EXPECT_EQ(type.compareValues(&a, &b), -1);
  EXPECT_EQ(type.compareValues(&b, &a), 1);
  EXPECT_EQ(type.compareValues(&a, &a), 0);
}

TEST(HEnumIntegerType, CopiesItemTable) {
  char own[] = "second";
  // The null text ends the table, so the type has two items.
  const HEnumItem table[] = {{'A', "first"}, {'B', own}, {'C', nullptr}};
  HEnumIntegerType type(table);
  ASSERT_EQ(type.items().count(), 2);
  EXPECT_EQ(type.items().at(1)->code, 'B');
  EXPECT_STREQ(type.items().at(1)->text, "second");
  EXPECT_NE(type.items().at(1)->text, own);
  // items() holds its own copies of the texts, but texts() keeps the caller's pointers, so those
  // strings must stay alive as long as texts() is used.
  EXPECT_EQ(type.texts().at(1), own);
  EXPECT_EQ(typeNameOf(type), "Integer");

  // A null text in the first row ends the table at once, even though a filled row follows.
  const HEnumItem empty[] = {{'A', nullptr}, {'B', "never read"}};
  HEnumIntegerType none(empty);
  EXPECT_EQ(none.items().count(), 0);
  EXPECT_EQ(none.texts().count(), 0);
}

TEST(HStringType, BlocksOwnTheirText) {
  HStringType type(0, 20, 1);
  void* block = type.newValue();
  ASSERT_NE(block, nullptr);
  // The block holds a char pointer, not the characters. A new block exists but its text is null.
  EXPECT_EQ(*static_cast<char**>(block), nullptr);
  EXPECT_EQ(textOf(type, block), "");
  EXPECT_EQ(textOf(type, nullptr), "");

  char* source = strDup("abc");
  // The source is passed as the address of a char pointer, because it must have the same layout as
  // a block.
  type.copyValue(block, &source);
  EXPECT_STREQ(*static_cast<char**>(block), "abc");
  EXPECT_NE(*static_cast<char**>(block), source);
  // Copying over an existing text replaces it (ASan reports a leak if not).
  char* other = strDup("de");
  type.copyValue(block, &other);
  EXPECT_EQ(textOf(type, block), "de");
  // Freeing the old text before duplicating the source would destroy the text when both are the
  // same block.
  type.copyValue(block, block);
  EXPECT_EQ(textOf(type, block), "de");
  char* none = nullptr;
  // A null text inside the source and a null source block both clear the target.
  type.copyValue(block, &none);
  EXPECT_EQ(*static_cast<char**>(block), nullptr);
  type.copyValue(block, &source);
  type.copyValue(block, nullptr);
  EXPECT_EQ(*static_cast<char**>(block), nullptr);

  // A null text sorts before "abc" but counts as equal to "", so equal values are not always
  // identical blocks.
  EXPECT_EQ(type.compareValues(&none, &source), -1);
  char* empty = strDup("");
  EXPECT_EQ(type.compareValues(&none, &empty), 0);

  HMemoryStream nullText(16), abc(16);
  EXPECT_EQ(type.writeValue(&none, nullText), 1);
  // A null text is stored as a lone terminator. Nonempty texts are written with theirs too, so
  // "abc" takes 4 bytes.
  EXPECT_EQ(bytesOf(nullText), (std::vector<unsigned char>{0}));
  EXPECT_EQ(type.writeValueBigEndian(&source, abc), 1);
  EXPECT_EQ(bytesOf(abc), (std::vector<unsigned char>{'a', 'b', 'c', 0}));

  void* parsed = type.newValueFromText("xyz", nullptr);
  EXPECT_EQ(textOf(type, parsed), "xyz");
  type.deleteValue(parsed);
  // This releases the block and the text it owns. The three source texts were only copied from, so
  // the test frees them itself.
  type.deleteValue(block);
  delete[] source;
  delete[] other;
  delete[] empty;
}

// The type reports the name "String" but its blocks are int32 values, so reading one as a char
// pointer would be wrong.
TEST(HFlagType, WorksOnIntegersNeverOnTexts) {
  HFlagType type;
  void* block = type.newValue();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(*static_cast<std::int32_t*>(block), 0);
  std::int32_t five = 5;
  // Copying reduces a nonzero value to 1, so 5 is stored as 1.
  type.copyValue(block, &five);
  EXPECT_EQ(*static_cast<std::int32_t*>(block), 1);
  EXPECT_EQ(textOf(type, block), "Y");
  std::int32_t zero = 0;
  EXPECT_EQ(textOf(type, &zero), "N");
  // Flags compare by being set or not, so 5 and 1 are equal although the integers differ.
  EXPECT_EQ(type.compareValues(&five, block), 0);
  EXPECT_EQ(type.compareValues(&zero, &five), -1);

  HMemoryStream little(16), big(16);
  EXPECT_EQ(type.writeValue(&five, little), 1);
  EXPECT_EQ(type.writeValueBigEndian(&five, big), 1);
  // Writing reduces the value as well: 5 goes into the stream as 1, in either byte order.
  EXPECT_EQ(bytesOf(little), (std::vector<unsigned char>{1, 0, 0, 0}));
  EXPECT_EQ(bytesOf(big), (std::vector<unsigned char>{0, 0, 0, 1}));

  void* yes = type.newValueFromText("Y", nullptr);
  // "Y" gives 1, but "yes" gives a block holding 0 and not a failure.
  void* no = type.newValueFromText("yes", nullptr);
  EXPECT_EQ(*static_cast<std::int32_t*>(yes), 1);
  EXPECT_EQ(*static_cast<std::int32_t*>(no), 0);
  type.deleteValue(yes);
  type.deleteValue(no);
  type.deleteValue(block);
  // This type makes neither an editor nor a layout item, so callers have to handle null from both.
  EXPECT_EQ(type.createEditor(nullptr, 1, 2, 3, 4), nullptr);
  EXPECT_EQ(type.createLayoutItem(&five, nullptr), nullptr);
}

TEST(HRealType, ComparesAndCopies) {
  HRealType type;
  double a = 1.5, b = 2.5, target = 0.0;
  type.copyValue(&target, &b);
  EXPECT_EQ(target, 2.5);
  EXPECT_EQ(type.toReal(&a), 1.5);
  EXPECT_EQ(type.compareValues(&a, &b), -1);
  EXPECT_EQ(type.compareValues(&b, &a), 1);
  EXPECT_EQ(type.compareValues(&a, &a), 0);
  double nan = std::numeric_limits<double>::quiet_NaN();
  // Every ordered comparison with NaN is false, so the result is a convention: NaN as the first
  // value gives -1.
  EXPECT_EQ(type.compareValues(&nan, &a), -1);
  // Unlike the integer type, this one gives no block for a new value, so code working through
  // HDataType must check for null.
  EXPECT_EQ(type.newValue(), nullptr);
}

TEST(HTimestampType, NullBlocksOrderFirst) {
  HTimestampType type;
  // nextDay has an earlier time of day than later, so comparing them shows that the date is
  // decided before the time.
  HDateTime early(2005, 1, 8, 1, 0, 0, 0), later(2005, 1, 8, 2, 0, 0, 0), nextDay(2005, 1, 9, 0, 0, 0, 0);
  EXPECT_EQ(type.compareValues(nullptr, &early), -1);
  EXPECT_EQ(type.compareValues(&early, nullptr), 1);
  EXPECT_EQ(type.compareValues(nullptr, nullptr), 0);
  EXPECT_EQ(type.compareValues(&early, &later), -1);
  EXPECT_EQ(type.compareValues(&later, &nextDay), -1);
  EXPECT_EQ(type.compareValues(&later, &later), 0);
  EXPECT_EQ(textOf(type, nullptr), "");

  HDateTime target = early;
  // A null source is ignored here and the target keeps its value.
  type.copyValue(&target, nullptr);
  EXPECT_EQ(type.compareValues(&target, &early), 0);
  type.copyValue(&target, &nextDay);
  EXPECT_EQ(type.compareValues(&target, &nextDay), 0);

  // The format names the fields in the order of the text, so 08.01.2005 is read as 8 January and
  // matches later.
  void* parsed = type.newValueFromText("08.01.2005 02:00", "$DAY.$MON.$YEAR $HOUR:$MINUTE");
  ASSERT_NE(parsed, nullptr);
  EXPECT_EQ(type.compareValues(parsed, &later), 0);
  HString text;
  later.toText(text);
  // The block prints the same text as HDateTime itself gives.
  EXPECT_EQ(textOf(type, parsed), text.text());
  type.deleteValue(parsed);

  HMemoryStream stream(16);
  EXPECT_EQ(type.writeValue(&later, stream), 1);
  EXPECT_EQ(stream.size(), HDateTime::kStoredSize);
  // Writing leaves the position behind the stored bytes, so the stream has to be rewound before
  // they can be read.
  stream.rewind();
  void* read = type.readValue(stream);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(type.compareValues(read, &later), 0);
  type.deleteValue(read);
}

TEST(HLongRawType, CopyReplacesTargetBytes) {
  HRawType type;
  HMemoryStream source(16), target(16);
  std::vector<unsigned char> bytes(1300);
  // Multiples of 7 cut to a byte run through all 256 values before repeating, so misplaced or
  // missing blocks of bytes would show up.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7);
  source.write(bytes.data(), static_cast<int>(bytes.size()));
  // The target starts with other bytes, so a copy that appended instead of replacing would be
  // noticed.
  target.write("old", 3);
  type.copyValue(&target, &source);
  EXPECT_EQ(bytesOf(target), bytes);
  // Emptying the target before reading the source would lose the bytes when both are the same
  // stream.
  type.copyValue(&target, &target);
  EXPECT_EQ(bytesOf(target), bytes);
  EXPECT_EQ(type.compareValues(&source, &target), 0);
  // Raw values have no cell and no editor: both calls give null.
  EXPECT_EQ(type.createCell(&source), nullptr);
  EXPECT_EQ(type.createEditor(nullptr, 0, 0, 0, 0), nullptr);
}

TEST(HDataType, ValueHoldersMatchTheirTypes) {
  struct Case {
    std::unique_ptr<HDataType> type;
    int columnType;
  };
  Case cases[] = {
      {std::make_unique<HStringType>(0, 20, 1), kColumnText},
      {std::make_unique<HIntegerType>(0), kColumnInteger},
      {std::make_unique<HRealType>(), kColumnReal},
      {std::make_unique<HLongStringType>(64), kColumnLongText},
      {std::make_unique<HDateType>(), kColumnDate},
      {std::make_unique<HIdType>(), kColumnObjectId},
      {std::make_unique<HLongRawType>(64), kColumnLongRaw},
      {std::make_unique<HTimestampType>(), kColumnTimestamp},
      {std::make_unique<HRawType>(), kColumnRaw},
  };
  for (const Case& c : cases) {
    // The caller owns the new holder. Each holder must accept the column type that belongs to the
    // data type which made it.
    std::unique_ptr<HValueHolder> holder(c.type->newValueHolder());
    ASSERT_NE(holder, nullptr) << c.columnType;
    EXPECT_EQ(holder->acceptsColumnType(c.columnType, 10), 1) << c.columnType;
  }
  // Image and control-only types have no value holder, so null is a normal result that callers
  // must expect.
  EXPECT_EQ(HImageType(nullptr).newValueHolder(), nullptr);
  EXPECT_EQ(HControlOnlyType().newValueHolder(), nullptr);
}
