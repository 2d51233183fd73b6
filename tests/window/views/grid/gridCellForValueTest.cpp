/*
 * Checks which cell gridCellForValue makes for a data type and a pointer to the value, comparing
 * kind, flags and text as one string.
 */
#include "window/views/grid/gridCellForValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/datamodel/HControlOnlyType.h"
#include "foundation/datamodel/HIntegerType.h"
#include "foundation/datamodel/HRealType.h"
#include "foundation/datamodel/HStringType.h"
#include "window/views/grid/HGridCell.h"

namespace {
// Takes ownership of the cell and of the text it returns. A missing cell and a null text give
// different marks.
std::string shown(HGridCell* made) {
  std::unique_ptr<HGridCell> cell(made);
  if (!cell) return "<none>";
  std::unique_ptr<char[]> text(cell->text());
  return std::to_string(cell->kind()) + ":" + std::to_string(cell->flags()) + ":" + (text ? text.get() : "<null>");
}
}  // namespace

TEST(gridCellForValue, EachTypeGetsItsCell) {
  HIntegerType integer(0);
  HRealType real;
  HFlagType flag;
  HStringType text(0, 20, 1);
  HStringType rich(HStringType::kRichTextCell, 20, 1);
  const std::int32_t number = -17;
  const std::int32_t yes = 1;
  const double amount = 12.6;
  const char* words = "hello";
  struct Case {
    const HDataType& type;
    const void* block;
    const char* expected;
  };
  // A null block still gives a cell, with empty text. The real 12.6 shows as 13, rounded to a
  // whole number. String blocks point to the char pointer, not to the characters.
  const Case cases[] = {
      {integer, &number, "2:1:-17"},   {integer, nullptr, "1:1:"},  {real, &amount, "1:1:13"},
      {flag, &yes, "2:0:yes"},         {text, &words, "1:0:hello"}, {text, nullptr, "1:0:"},
      {rich, &words, "100:768:hello"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(gridCellForValue(c.type, c.block)), c.expected) << c.expected;
}
