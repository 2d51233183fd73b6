/*
 * Builds a record format from a printf-like string and member addresses, then parses text into a
 * record through the resulting fields. A field keeps a member's offset from the record's address,
 * so the arguments must follow the order of the conversions that take one.
 */
#include "foundation/io/HRecordFormat.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/time/HDate.h"

namespace {
struct Record {
  char* name = nullptr;
  std::int32_t count = 0;
  double amount = 0.0;
  HDate* date = nullptr;
  std::int32_t untouched = 55;
};
}  // namespace

TEST(HRecordFormat, BindsConversionsToMembers) {
  Record r;
  HRecordFormat format(';', "%s;%5d;%%;%u;%m;%X;%t", &r, &r.name, &r.count, &r.amount, &r.untouched, &r.date);
  ASSERT_EQ(format.fields().count(), 4) << "X takes an address but gives no field; %% and %u take none";
  EXPECT_EQ(format.delimiter(), ';');
  const HRecordField* name = format.fields().at(0);
  const HRecordField* count = format.fields().at(1);
  const HRecordField* amount = format.fields().at(2);
  const HRecordField* date = format.fields().at(3);
  EXPECT_EQ(name->kind, HRecordField::kText);
  EXPECT_EQ(count->kind, HRecordField::kInteger);
  EXPECT_EQ(amount->kind, HRecordField::kMoney);
  EXPECT_EQ(date->kind, HRecordField::kDate);
  EXPECT_EQ(date->memberOffset, static_cast<int>(offsetof(Record, date)));

  parseRecordField(*name, "Pelorin;12", &r, ';');
  parseRecordField(*count, "-12;x", &r, ';');
  // The apostrophe between digits is skipped.
  parseRecordField(*amount, "1'234.50", &r, ';');
  // Here a count ends the field instead of a delimiter; the date takes exactly 10 characters.
  parseRecordFieldN(*date, "03.04.2005 and more", &r, 10);
  EXPECT_STREQ(r.name, "Pelorin");
  EXPECT_EQ(r.count, -12);
  EXPECT_DOUBLE_EQ(r.amount, 1234.5);
  ASSERT_NE(r.date, nullptr);
  EXPECT_EQ(r.date->day(), 3);
  EXPECT_EQ(r.date->month(), 4);
  EXPECT_EQ(r.date->year(), 2005);
  EXPECT_EQ(r.untouched, 55);
  // Parsing allocated both, and the record has no destructor to release them.
  delete[] r.name;
  delete r.date;
}
