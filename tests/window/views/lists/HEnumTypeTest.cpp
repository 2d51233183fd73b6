/*
 * Exercises a type whose values are pointers to objects in a list and whose texts, order and cells
 * come from one bound member of those objects. Values are passed by address, so a call receives a
 * pointer to an object pointer. The last constructor argument decides whether copying moves the
 * pointer itself or just the bound member.
 */
#include "window/views/lists/HEnumType.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "foundation/datamodel/HDataType.h"
#include "foundation/datamodel/HMemberBinding.h"
#include "foundation/text/HString.h"
#include "window/views/grid/HGridCell.h"

namespace {
struct Colour {
  const char* name;
  std::int32_t code;
};

struct Values {
  Colour red{"red", 3};
  Colour green{"green", 1};
  HPtrArray<void> list;
  Values() {
    list.add(&red);
    list.add(&green);
  }
};
}  // namespace

TEST(HEnumType, TextsComparisonsAndCellsComeFromTheWrappedMember) {
  Values values;
  HEnumType byName(new HMemberBinding(offsetof(Colour, name), kBindingString), &values.list, 0, 0);
  // Two objects give three texts: item 0 is the empty text for no value, so the object at i has
  // its text at i + 1.
  ASSERT_EQ(byName.texts().count(), 3);
  EXPECT_STREQ(byName.texts().at(0), "");
  EXPECT_STREQ(byName.texts().at(1), "red");
  EXPECT_STREQ(byName.texts().at(2), "green");
  void* red = &values.red;
  void* green = &values.green;
  void* none = nullptr;
  EXPECT_GT(byName.compareValues(&red, &green), 0) << "by name";
  HEnumType byCode(new HMemberBinding(offsetof(Colour, code), 1), &values.list, 0, 0);
  EXPECT_LT(byCode.compareValues(&green, &red), 0) << "by code";
  // A null object pointer is a legal value: it sorts before red, and its text below is empty.
  EXPECT_LT(byCode.compareValues(&none, &red), 0);
  HString text;
  EXPECT_STREQ(byName.toText(text, &green).text(), "green");
  EXPECT_EQ(byName.toText(text, &none).length(), 0);
  std::unique_ptr<HGridCell> cell(byName.createCell(&red));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->kind(), kGraphicCellKind) << "a drop cell around the member's";
}

TEST(HEnumType, CopiesThePointerOrTheMember) {
  Values values;
  HEnumType pointers(new HMemberBinding(offsetof(Colour, code), 1), &values.list, 0, 0);
  void* chosen = &values.red;
  void* target = nullptr;
  pointers.copyValue(&target, &chosen);
  EXPECT_EQ(target, &values.red);

  HEnumType members(new HMemberBinding(offsetof(Colour, code), 1), &values.list, 0, 1);
  Colour copy{"copy", 0};
  // The target here is a whole Colour, not a pointer: code goes from 0 to 3 and name stays as it
  // was.
  members.copyValue(&copy, &chosen);
  EXPECT_EQ(copy.code, 3);
  EXPECT_STREQ(copy.name, "copy");
  void* none = nullptr;
  members.copyValue(&copy, &none);
  EXPECT_EQ(copy.code, 3) << "no value copies nothing";
}
