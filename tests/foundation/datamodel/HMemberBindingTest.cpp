/*
 * Checks how a column binding finds a member of a plain struct and moves its value to and from a
 * value holder. A locator turns an object's address into the member's address, either by following
 * a chain of offsets or by returning one fixed address, and a null result means the member cannot
 * be reached. The binding copies or compares at that address; direction 0 reads the object into
 * the holder and 1 writes the holder into the object. The mapping test adds columns in different
 * forms and checks that they all pass through one overridable method.
 */
#include "foundation/datamodel/HMemberBinding.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/datamodel/HIntegerColumnValue.h"
#include "foundation/datamodel/HIntegerType.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/datamodel/HStringColumnValue.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/datamodel/HTableMapping.h"
#include "foundation/text/HString.h"

namespace {

// The leading field keeps `value` away from offset 0, so a path that forgot its last step would
// reach the wrong member.
struct Inner {
  std::int32_t pad;
  std::int32_t value;
};

struct Outer {
  std::int32_t first;
  std::int32_t second;
  Inner* inner;
  std::int32_t third;
};

// The pointer stored at the first offset is read, then the second offset is added to it. With
// 4-byte integers and 8-byte pointers the steps are 8 and 4.
std::int32_t innerValuePath[] = {offsetof(Outer, inner), offsetof(Inner, value)};

// The result is a heap object that the caller takes over: one test wraps it in a unique_ptr, the
// others pass it straight to a binding.
HMemberPath* pathToInnerValue() {
  HMemberPath* path = new HMemberPath(innerValuePath[0]);
  path->addOffset(innerValuePath[1]);
  return path;
}

// A holder whose copy is missing, as a control without a value gives.
class EmptyHolder : public HValueHolderBase {
 public:
  void setValue(const void*) override { ++sets; }
  void* getValueCopy() override { return nullptr; }
  void freeValueCopy(void*) override { ++frees; }
  int sets = 0;
  // Stays 0 as long as the binding does not try to free a copy it never received.
  int frees = 0;
};

// A form-like mapping that sees every column it is given.
class RecordingMapping : public HTableMapping {
 public:
  // The base call is what stores the binding; without it the names would be recorded but the
  // mapping would stay empty.
  void* addBinding(HColumnBinding* binding) override {
    seen.push_back(binding->name());
    return HTableMapping::addBinding(binding);
  }
  std::vector<std::string> seen;
};

}  // namespace

TEST(HMemberPath, FollowsPointers) {
  Inner inner{1, 2};
  Outer outer{10, 20, &inner, 30};
  HMemberPath direct(offsetof(Outer, third));
  EXPECT_EQ(direct.locate(&outer, 0), &outer.third);
  // A null object gives null, not null plus the offset.
  EXPECT_EQ(direct.locate(nullptr, 0), nullptr);

  std::unique_ptr<HMemberPath> path(pathToInnerValue());
  EXPECT_EQ(path->locate(&outer, 1), &inner.value);
  outer.inner = nullptr;
  // A null pointer met on the way ends the path with null, so the last offset is never added to
  // it.
  EXPECT_EQ(path->locate(&outer, 0), nullptr);

  HMemberPath three(4);
  // addOffset() returns the path itself, which allows chaining. With the constructor's 4 as the
  // first step the path has three offsets.
  three.addOffset(8).addOffset(12);
  std::unique_ptr<HMemberLocator> clone(three.clone());
  // The cast shows that clone() keeps the concrete class and not just the base interface.
  HMemberPath* copy = dynamic_cast<HMemberPath*>(clone.get());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->count(), 3);
  EXPECT_EQ(copy->offsetAt(0), 4);
  EXPECT_EQ(copy->offsetAt(1), 8);
  EXPECT_EQ(copy->offsetAt(2), 12);
}

TEST(HFixedLocator, IgnoresTheObject) {
  std::int32_t variable = 0;
  HFixedLocator locator(&variable);
  EXPECT_EQ(locator.locate(nullptr, 0), &variable);
  std::unique_ptr<HMemberLocator> clone(locator.clone());
  // The object passed here is an arbitrary address; the clone still answers with the variable it
  // was built for.
  EXPECT_EQ(clone->locate(&locator, 1), &variable);
}

TEST(HMemberBinding, TransfersBothWays) {
  Inner inner{0, 41};
  Outer outer{7, 8, &inner, 9};
  HMemberBinding binding(pathToInnerValue(), new HIntegerType(0));
  std::unique_ptr<HValueHolder> holder(binding.newValueHolder());
  ASSERT_NE(holder, nullptr);
  binding.transferValue(&outer, holder.get(), 0);
  EXPECT_EQ(static_cast<HIntegerColumnValue*>(holder.get())->value(), 41);

  std::int32_t next = 99;
  holder->setValue(&next);
  binding.transferValue(&outer, holder.get(), 1);
  EXPECT_EQ(inner.value, 99);

  // Through a null pointer nothing moves either way.
  outer.inner = nullptr;
  binding.transferValue(&outer, holder.get(), 0);
  // The holder keeps its old 99 and is not reset to zero.
  EXPECT_EQ(static_cast<HIntegerColumnValue*>(holder.get())->value(), 99);
  // Has no expectation of its own: the call must merely return without writing through the null
  // pointer.
  binding.transferValue(&outer, holder.get(), 1);

  EmptyHolder empty;
  // The member is reachable again, so the missing copy is the only reason left for nothing to be
  // written.
  outer.inner = &inner;
  binding.transferValue(&outer, &empty, 1);
  EXPECT_EQ(inner.value, 99);
  EXPECT_EQ(empty.frees, 0);
}

TEST(HMemberBinding, WithoutLocatorMovesNothing) {
  // A form's button is such a column; showing and accepting the form
  // transfers every field.
  HMemberBinding binding(nullptr, new HIntegerType(0));
  std::unique_ptr<HValueHolder> holder(binding.newValueHolder());
  ASSERT_NE(holder, nullptr);
  std::int32_t typed = 5;
  holder->setValue(&typed);
  Outer outer{7, 8, nullptr, 9};
  binding.transferValue(&outer, holder.get(), 0);
  binding.transferValue(&outer, holder.get(), 1);
  EXPECT_EQ(static_cast<HIntegerColumnValue*>(holder.get())->value(), 5);
  // `first` lies at offset 0, so a binding that treated a missing locator as offset 0 would have
  // replaced the 7 with 5.
  EXPECT_EQ(outer.first, 7);
}

TEST(HMemberBinding, UnreachableMembersCompareAsAbsent) {
  Inner low{0, 1}, high{0, 2};
  Outer a{0, 0, &low, 0}, b{0, 0, &high, 0}, broken{0, 0, nullptr, 0}, alsoBroken{0, 0, nullptr, 0};
  HMemberBinding binding(pathToInnerValue(), new HIntegerType(0));
  EXPECT_EQ(binding.compareMembers(&a, &b), -1);
  EXPECT_EQ(binding.compareMembers(&b, &a), 1);
  // An absent member sorts before any present one, and two absent members are equal, so the order
  // stays consistent in both directions.
  EXPECT_EQ(binding.compareMembers(&broken, &a), -1);
  EXPECT_EQ(binding.compareMembers(&a, &broken), 1);
  EXPECT_EQ(binding.compareMembers(&broken, &alsoBroken), 0);
}

TEST(HColumnBinding, OffsetAndCodeForm) {
  struct Row {
    std::int32_t id;
    char* name;
  };
  // The last argument is a type code that selects the data type: 4 is described as "ID" and 2 as
  // "String".
  HColumnBinding id("object_id", offsetof(Row, id), 4);
  HColumnBinding name("option_name", offsetof(Row, name), 2);
  HString text;
  EXPECT_STREQ(id.describe(text).text(), "ID object_id");
  EXPECT_STREQ(name.describe(text).text(), "String option_name");

  Row row{5, nullptr};
  const char* value = "abc";
  HStringColumnValue holder;
  holder.setValue(&value);
  name.transferValue(&row, &holder, 1);
  EXPECT_STREQ(row.name, "abc");
  // The row received a text of its own, which has to be released through the data type.
  // deleteValue() takes a pointer to the value, here a heap box made for this call.
  name.dataType()->deleteValue(new char*(row.name));
}

TEST(HTableMapping, EveryColumnPassesTheOverride) {
  RecordingMapping mapping;
  // One form takes an offset and a type code, the other a locator and a data type. Both have to
  // end in addBinding(), or a derived mapping would miss columns.
  mapping.addColumn("a", 0, 1);
  mapping.addColumn("b", new HMemberPath(4), new HStringType(0, 20, 1));
  mapping.addColumn("c", 8, 5);
  EXPECT_EQ(mapping.seen, (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_EQ(mapping.count(), 3);
  EXPECT_STREQ(mapping.binding(0)->name(), "a");
  EXPECT_STREQ(mapping.binding(2)->name(), "c");
  // A position past the last column gives null.
  EXPECT_EQ(mapping.binding(3), nullptr);
  for (int i = 0; i < HTableMapping::kDragFormatWords; ++i) EXPECT_EQ(mapping.dragFormat()[i], 0u);
}
