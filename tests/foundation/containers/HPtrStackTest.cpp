/*
 * Tests a last-in, first-out stack of pointers and a holder that frees one memory block. Pushing
 * past the starting capacity must work whatever grow-by is given. An owning stack deletes what it
 * still holds on clear and on destruction, but a popped object belongs to the caller.
 */
#include "foundation/containers/HPtrStack.h"

#include <gtest/gtest.h>

#include "foundation/containers/HPointerHolder.h"

namespace {
struct Entry {
  static int alive;
  Entry() { ++alive; }
  virtual ~Entry() { --alive; }
};
int Entry::alive = 0;

struct HPtrStackTest : ::testing::Test {
  void SetUp() override { Entry::alive = 0; }
  void TearDown() override { EXPECT_EQ(Entry::alive, 0); }
};
}  // namespace

TEST(HPtrStack, PushPopTop) {
  int a = 1, b = 2;
  HPtrStack<int> stack(0, 10, 10);
  EXPECT_EQ(stack.pop(), nullptr);
  EXPECT_EQ(stack.top(), nullptr);
  stack.push(&a);
  stack.push(&b);
  EXPECT_EQ(stack.pop(), &b);
  EXPECT_EQ(stack.top(), &a);
  EXPECT_EQ(stack.count(), 1);
}

TEST(HPtrStack, GrowsAlsoWithoutAGrowBy) {
  struct Case {
    int capacity, growBy;
  };
  // A grow-by of zero or below must still make room, as 25 pushes exceed each of these capacities.
  const Case cases[] = {{10, 10}, {0, 0}, {1, -4}, {-3, 2}};
  int values[25];
  for (const Case& c : cases) {
    HPtrStack<int> stack(0, c.capacity, c.growBy);
    // The reference makes &v the address of the array element. The values themselves are never
    // read.
    for (int& v : values) stack.push(&v);
    EXPECT_EQ(stack.count(), 25);
    for (int i = 24; i >= 0; --i) ASSERT_EQ(stack.pop(), &values[i]) << c.capacity << "/" << c.growBy;
  }
}

TEST_F(HPtrStackTest, OwningStackDeletesWhatItStillHolds) {
  Entry* popped = nullptr;
  {
    HPtrStack<Entry> stack(HPtrStack<Entry>::kOwning, 2, 2);
    stack.push(new Entry);
    stack.push(nullptr);
    stack.push(new Entry);
    popped = stack.pop();  // handed back alive
    // The first and the popped entry are alive. The null between them is an ordinary element that
    // clear has to skip when deleting.
    EXPECT_EQ(Entry::alive, 2);
    int capacity = stack.capacity();
    stack.clear();
    EXPECT_EQ(Entry::alive, 1);
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(stack.capacity(), capacity);
    // Gives the destructor something to delete after the clear, so both ways of releasing are
    // tested.
    stack.push(new Entry);
  }
  EXPECT_EQ(Entry::alive, 1);
  delete popped;
}

TEST_F(HPtrStackTest, NonOwningStackDeletesNothing) {
  Entry a;
  {
    HPtrStack<Entry> stack(0, 10, 10);
    stack.push(&a);
    stack.push(&a);
    stack.clear();
    stack.push(&a);
  }
  EXPECT_EQ(Entry::alive, 1);
}

TEST(HPointerHolder, FreesItsBlock) {
  // The leak checker of the native build sees a block the holder forgot.
  HPointerHolder holder(new char[16]);
  HPointerHolder empty(nullptr);
  EXPECT_NE(holder.block(), nullptr);
  EXPECT_EQ(empty.block(), nullptr);
}
