/*
 * Fills parameter lists by hand, runs them through bindParameters with a raw limit of 250, and
 * inspects the bind slots that result; a separate table test covers the conversion of engine types
 * to column kinds. Parameter i lands in slot i + 1, and slot 0 stays unused. A long text's slot
 * holds just a number, and its bytes are read through HBindBuffers with that number. A refused
 * value leaves its slot at type 0 and its reason in the error record.
 */
#include "dbaccess/engine/bindParameters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dbaccess/engine/HBindBuffers.h"
#include "dbaccess/engine/HEngineErrorRecord.h"
#include "dbaccess/engine/columnKinds.h"
#include "dbengine/sql/HBindList.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/datamodel/HIntegerColumnValue.h"
#include "foundation/datamodel/HLongValueHolder.h"

namespace {

// A null text leaves the value empty.
HValueHolder* longText(const char* text, int chunk) {
  auto* holder = new HLongStringColumnValue(chunk);
  // setValue takes the address of the value, so a null text arrives as a valid address holding a
  // null pointer.
  holder->setValue(&text);
  return holder;
}

std::string longData(const HBindList& list, int number) {
  std::string out(1000, '\0');
  // number counts the long texts from 0 and is not a slot index: slot 2 holds long text 1. The
  // count read includes the text's NUL, and a zero or negative count gives an empty string.
  const int n = HBindBuffers::readSegment(list, number, 0, out.data(), static_cast<int>(out.size()));
  out.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return out;
}

}  // namespace

TEST(bindParameters, LongRawAndRefusedValues) {
  HPtrArray<HValueHolder> parameters(HPtrArrayBase::kOwning, 10, 10);
  // The text with its NUL is 16 bytes: exactly two pieces of 8.
  parameters.add(longText("fifteen-chars!!", 8));
  parameters.add(longText(nullptr, 8));
  auto* raw = new HRawColumnValue();
  HMemoryStream bytes(16);
  // The explicit length carries the embedded NUL; the value is 3 bytes, not a C string of 1.
  bytes.write("a\0b", 3);
  raw->setValue(&bytes);
  parameters.add(raw);
  auto* integer = new HIntegerColumnValue();
  parameters.add(integer);
  parameters.add(longText("after", 8));
  HBindList list(parameters.count() + 1);
  HBindBuffers buffers;
  HEngineErrorRecord error;
  EXPECT_EQ(bindParameters(error, list, buffers, &parameters, 250), 0);
  EXPECT_STREQ(error.message.text(), "Unsupported input data type\n");
  EXPECT_EQ(error.code, 1);
  EXPECT_EQ(list.slot(0)->type, 0);
  EXPECT_EQ(list.slot(1)->type, kTypeText);
  EXPECT_EQ(*static_cast<std::int32_t*>(list.slot(1)->data), 0);
  EXPECT_EQ(list.slot(2)->type, kTypeText);
  EXPECT_EQ(*static_cast<std::int32_t*>(list.slot(2)->data), 1);
  EXPECT_EQ(longData(list, 0), std::string("fifteen-chars!!\0", 16));
  EXPECT_EQ(longData(list, 1), "");
  EXPECT_EQ(list.slot(3)->type, kTypeRaw);
  EXPECT_EQ(list.slot(3)->capacity, 3);
  EXPECT_EQ(std::memcmp(list.slot(3)->data, "a\0b", 3), 0);
  EXPECT_EQ(list.slot(4)->type, 0);
  // Parameters after a refused one are still bound.
  EXPECT_EQ(list.slot(5)->type, kTypeText);
  // The index equal to count() is one past the last slot, so set refuses it with 0.
  EXPECT_EQ(list.set(list.count(), 1, nullptr, 0), 0);
  EXPECT_EQ(HBindBuffers::readSegment(list, 9, 0, nullptr, 0), 0);
}

TEST(bindParameters, RawLongerThanTheLimitIsRefused) {
  HPtrArray<HValueHolder> parameters(HPtrArrayBase::kOwning, 10, 10);
  auto* raw = new HRawColumnValue();
  HMemoryStream bytes(64);
  // One byte over the limit of 250 passed below.
  const std::string value(251, 'r');
  bytes.write(value.data(), static_cast<int>(value.size()));
  raw->setValue(&bytes);
  parameters.add(raw);
  HBindList list(2);
  HBindBuffers buffers;
  HEngineErrorRecord error;
  EXPECT_EQ(bindParameters(error, list, buffers, &parameters, 250), 0);
  EXPECT_STREQ(error.message.text(), "Raw data is too long\n");
  EXPECT_EQ(list.slot(1)->type, 0);
}

TEST(columnKinds, EngineTypesToColumnKinds) {
  struct Case {
    std::int32_t engine, fetched, described, parm1, parm2;
  };
  const Case cases[] = {{kTypeVarchar, 1, 1, 0, 0}, {kTypeInteger, 2, 2, 10, 0}, {kTypeReal, 3, 3, 18, 2},
                        {kTypeDate, 5, 8, 0, 0},    {kTypeRaw, 9, 9, 0, 0},      {kTypeBlob, 7, 7, 0, 0},
                        {kTypeText, 4, 4, 0, 0},    {kTypeRowId, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(engineToColumnKind(c.engine), c.fetched) << c.engine;
    // Reset for each case, so values from the previous case cannot satisfy the checks.
    std::int32_t parm1 = 0, parm2 = 0;
    EXPECT_EQ(catalogColumnKind(c.engine, parm1, parm2), c.described) << c.engine;
    EXPECT_EQ(parm1, c.parm1) << c.engine;
    EXPECT_EQ(parm2, c.parm2) << c.engine;
  }
}
