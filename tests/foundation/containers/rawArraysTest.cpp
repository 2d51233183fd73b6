/*
 * Checks two functions that append to and remove from an untyped memory block, given the element
 * size in bytes. The caller keeps both the block pointer and the count: the count is updated by
 * reference, and the returned pointer has to replace the old one.
 */
#include "foundation/containers/rawArrays.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
struct Triple {
  std::int32_t a, b, c;
};

std::vector<std::int32_t> firsts(const void* block, int count) {
  std::vector<std::int32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(static_cast<const Triple*>(block)[i].a);
  return out;
}
}  // namespace

TEST(RawArrays, AppendAndRemove) {
  void* block = nullptr;
  int count = 0;
  for (std::int32_t i = 1; i <= 4; ++i) {
    Triple t = {i, i * 10, i * 100};
    // The append may return another block, so its result must be stored before the next call.
    block = arrayAppend(block, &t, count, sizeof(Triple));
  }
  EXPECT_EQ(count, 4);
  EXPECT_EQ(firsts(block, count), (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(static_cast<Triple*>(block)[3].c, 400);

  block = arrayRemoveAt(block, 1, count, sizeof(Triple));
  EXPECT_EQ(firsts(block, count), (std::vector<std::int32_t>{1, 3, 4}));
  // Indexes refer to what is left: {1, 3, 4} loses index 2, and {1, 3} then loses index 0, leaving
  // {3}.
  block = arrayRemoveAt(block, 2, count, sizeof(Triple));
  block = arrayRemoveAt(block, 0, count, sizeof(Triple));
  EXPECT_EQ(firsts(block, count), (std::vector<std::int32_t>{3}));
  EXPECT_EQ(static_cast<Triple*>(block)[0].b, 30);

  // Out of range changes nothing.
  void* same = arrayRemoveAt(block, 1, count, sizeof(Triple));
  EXPECT_EQ(same, block);
  EXPECT_EQ(count, 1);
  same = arrayRemoveAt(block, -1, count, sizeof(Triple));
  EXPECT_EQ(count, 1);

  // Removing the last element gives null, so nothing is left to free.
  block = arrayRemoveAt(block, 0, count, sizeof(Triple));
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(count, 0);
}

TEST(RawArrays, NullBlockStartsAfresh) {
  // Without a block the old count means nothing: 7 is ignored and the count becomes 1.
  int count = 7;
  Triple t = {5, 6, 7};
  void* block = arrayAppend(nullptr, &t, count, sizeof(Triple));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(firsts(block, count), (std::vector<std::int32_t>{5}));
  block = arrayRemoveAt(block, 0, count, sizeof(Triple));
  EXPECT_EQ(block, nullptr);
}
