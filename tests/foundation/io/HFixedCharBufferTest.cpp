/*
 * Pushed through the HCharSink base, a fourth character is dropped from a buffer of 3 and the text
 * stays terminated.
 */
#include "foundation/io/HFixedCharBuffer.h"

#include <gtest/gtest.h>

TEST(HFixedCharBuffer, KeepsUpToCapacity) {
  HFixedCharBuffer buffer(3);
  EXPECT_STREQ(buffer.text(), "");
  HCharSink& sink = buffer;
  for (char c : {'a', 'b', 'c', 'd'}) sink.push(c);
  EXPECT_STREQ(buffer.text(), "abc");
  EXPECT_EQ(buffer.length(), 3);
}
