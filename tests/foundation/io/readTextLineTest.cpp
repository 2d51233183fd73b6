/*
 * Checks that readTextLine hands out one line per call without its line end, and a null text once
 * the reader is used up, which keeps an empty line distinct from the end.
 */
#include "foundation/io/readTextLine.h"

#include <gtest/gtest.h>

#include "foundation/io/HStringReader.h"

TEST(readTextLine, LinesThenNull) {
  HStringReader reader("abc\n\nlast");
  HString line = readTextLine(reader);
  EXPECT_STREQ(line.text(), "abc");
  line = readTextLine(reader);
  ASSERT_NE(line.text(), nullptr) << "an empty line is an empty string";
  EXPECT_STREQ(line.text(), "");
  line = readTextLine(reader);
  EXPECT_STREQ(line.text(), "last");
  line = readTextLine(reader);
  EXPECT_EQ(line.text(), nullptr);
}
