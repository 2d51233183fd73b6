/*
 * Checks that value objects exchange data through untyped pointers to a block: for text the block
 * is a char pointer, for numbers it is the number itself. The holders supply typed storage and
 * count their setter calls, while setValue, getValueCopy and freeValueCopy come from the
 * interfaces under test. A copy taken with getValueCopy has to go back through freeValueCopy.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "foundation/text/heapStrings.h"
#include "window/controls/HIntegerValue.h"
#include "window/controls/HNullValue.h"
#include "window/controls/HRealValue.h"
#include "window/controls/HStringValue.h"

namespace {
struct TextHolder : HStringValue {
  char* getString() override { return strDup(text); }
  void setString(const char* value) override {
    // The old text goes before the new one is copied, so value must not point into text itself.
    delete[] text;
    text = strDup(value);
    ++sets;
  }
  ~TextHolder() override { delete[] text; }
  char* text = strDup("");
  int sets = 0;
};
struct IntHolder : HIntegerValue {
  std::int32_t getInt() override { return value; }
  void setInt(std::int32_t v) override {
    value = v;
    ++sets;
  }
  std::int32_t value = 0;
  int sets = 0;
};
struct RealHolder : HRealValue {
  double getReal() override { return value; }
  void setReal(double v) override {
    value = v;
    ++sets;
  }
  double value = 0;
  int sets = 0;
};
}  // namespace

TEST(ValueInterfaces, StringBlocksHoldOneHeapText) {
  TextHolder holder;
  char* text = strDup("hello");
  holder.setValue(&text);
  // With the source gone, the next comparison passes on the holder's own copy.
  delete[] text;
  EXPECT_STREQ(holder.text, "hello");
  holder.setValue(nullptr);
  EXPECT_EQ(holder.sets, 1);
  void* copy = holder.getValueCopy();
  EXPECT_STREQ(*static_cast<char**>(copy), "hello");
  holder.freeValueCopy(copy);  // the sanitizers see a leak or a double free
  holder.freeValueCopy(nullptr);
}

TEST(ValueInterfaces, NumberBlocksRoundTrip) {
  IntHolder integer;
  std::int32_t seven = -7;
  integer.setValue(&seven);
  // A null block leaves the number alone: sets stays 1.
  integer.setValue(nullptr);
  EXPECT_EQ(integer.sets, 1);
  void* intCopy = integer.getValueCopy();
  EXPECT_EQ(*static_cast<std::int32_t*>(intCopy), -7);
  integer.freeValueCopy(intCopy);

  RealHolder real;
  double half = 0.5;
  real.setValue(&half);
  real.setValue(nullptr);
  EXPECT_EQ(real.sets, 1);
  void* realCopy = real.getValueCopy();
  EXPECT_EQ(*static_cast<double*>(realCopy), 0.5);
  real.freeValueCopy(realCopy);
}

TEST(ValueInterfaces, NullValueHoldsNothingButKnowsItsControl) {
  HWindow* control = reinterpret_cast<HWindow*>(&control);  // only compared, never used
  HNullValue none(control);
  int value = 3;
  // The null value drops what it is given, so the copy below is still null.
  none.setValue(&value);
  EXPECT_EQ(none.getValueCopy(), nullptr);
  EXPECT_EQ(none.owner(), control);
}
