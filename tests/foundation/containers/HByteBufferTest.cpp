/*
 * Exercises a growable byte buffer through its length, capacity and contents. The buffers start
 * small, so a few bytes already force growth, and the results are read back through at() or as a
 * string of length() bytes from data(). Between them the tests cover growth steps, the default
 * byte, resizing with and without fill, removal, and a source inside the buffer's own storage.
 */
#include "foundation/containers/HByteBuffer.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/containers/arrayClear.h"

TEST(HByteBuffer, GrowsByGrowBy) {
  struct Case {
    int capacity, growBy;
    int start, afterFirst;
  };
  // A negative capacity and grow-by both become 20, so the first case goes from 20 to 40. With {0,
  // 0} the first byte still gets room: 0 goes to 20.
  const Case cases[] = {{-1, -1, 20, 40}, {2, 3, 2, 5}, {0, 0, 0, 20}};
  for (const Case& c : cases) {
    HByteBuffer buffer(c.capacity, c.growBy);
    EXPECT_EQ(buffer.capacity(), c.start);
    for (int i = 0; i <= c.start; ++i) buffer.addChar(static_cast<char>('a' + i));
    EXPECT_EQ(buffer.capacity(), c.afterFirst) << c.capacity << "/" << c.growBy;
    EXPECT_EQ(buffer.length(), c.start + 1);
    EXPECT_EQ(*buffer.at(c.start), static_cast<char>('a' + c.start));
  }
}

TEST(HByteBuffer, OutOfRangeGivesTheDefaultByte) {
  HByteBuffer buffer(4, 4);
  EXPECT_EQ(*buffer.at(0), '\0');
  buffer.setDefaultValue('#');
  char x = 'x';
  buffer.add(&x);
  EXPECT_EQ(*buffer.at(0), 'x');
  EXPECT_EQ(*buffer.at(-1), '#');
  EXPECT_EQ(*buffer.at(1), '#');
}

TEST(HByteBuffer, SetSizeAppendAndClear) {
  HByteBuffer buffer(4, 4);
  buffer.setDefaultValue('-');
  buffer.append("ab", 2);
  buffer.setSize(5, true);
  EXPECT_EQ(std::string(buffer.data(), buffer.length()), "ab---");
  EXPECT_EQ(buffer.capacity(), 5);  // exactly n past the capacity
  buffer.setSize(1, false);
  buffer.setSize(3, false);  // no fill: the old bytes come back
  EXPECT_EQ(std::string(buffer.data(), buffer.length()), "ab-");
  buffer.setSize(-1, true);
  EXPECT_EQ(buffer.length(), 3);
  arrayClear(buffer);
  EXPECT_EQ(buffer.length(), 0);
  EXPECT_EQ(buffer.capacity(), 5);
  // The buffer is empty with capacity 5, and one step of 4 gives only 9, so the append must make
  // room for the whole run of 10.
  buffer.append("0123456789", 10);
  EXPECT_EQ(std::string(buffer.data(), buffer.length()), "0123456789");
}

TEST(HByteBuffer, RemoveAtShiftsTheTailDown) {
  HByteBuffer buffer(4, 4);
  buffer.append("abcde", 5);
  struct Case {
    int index, result;
    const char* left;
  };
  // The cases share one buffer and run in order: each removal starts from the text the row before
  // it left.
  const Case cases[] = {{5, 0, "abcde"}, {-1, 0, "abcde"}, {1, 1, "acde"}, {3, 1, "acd"}, {0, 1, "cd"}};
  for (const Case& c : cases) {
    EXPECT_EQ(buffer.removeAt(c.index), c.result) << c.index;
    EXPECT_EQ(std::string(buffer.data(), buffer.length()), c.left) << c.index;
  }
  EXPECT_EQ(buffer.capacity(), 8);
}

TEST(HByteBuffer, AppendsItsOwnBytesAcrossGrowth) {
  HByteBuffer buffer(4, 4);
  buffer.append("abcd", 4);
  buffer.append(buffer.data() + 1, 3);  // the growth frees the storage read from
  EXPECT_EQ(std::string(buffer.data(), buffer.length()), "abcdbcd");
}
