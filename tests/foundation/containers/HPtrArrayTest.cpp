/*
 * Covers a growable array of pointers, its optional ownership of the elements, and the three-way
 * comparators. Growth is checked with null pointers, which count as elements. Ownership is checked
 * by counting live objects: an owning array deletes what it replaces, cuts off or still holds at
 * its end, while removal hands the object back alive.
 */
#include "foundation/containers/HPtrArray.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/containers/comparators.h"
#include "foundation/text/HString.h"
#include "foundation/text/heapStrings.h"

namespace {
// Counts live instances so tests can see what an array deleted.
struct Tracked {
  static int alive;
  Tracked() { ++alive; }
  virtual ~Tracked() { --alive; }
};
int Tracked::alive = 0;

struct TrackedTest : ::testing::Test {
  void SetUp() override { Tracked::alive = 0; }
  void TearDown() override { EXPECT_EQ(Tracked::alive, 0); }
};
}  // namespace

TEST(HPtrArray, GrowthSteps) {
  struct Case {
    int capacity, growBy;
    int afterFirst, afterSecond;
  };
  // The step depends on the size reached, not just on grow-by. With 10, a capacity of 160 grows to
  // 170, but 170 then doubles to 340, and 200 goes to 400 and then 600. A grow-by of 0 still
  // grows: 0 goes to 10 and 20, 2 goes to 4 and 6.
  const Case cases[] = {{-1, -1, 20, 30}, {200, 10, 400, 600}, {160, 10, 170, 340}, {0, 0, 10, 20}, {2, 0, 4, 6}};
  for (const Case& c : cases) {
    HPtrArray<int> array(0, c.capacity, c.growBy);
    // A negative capacity starts this array at 10.
    int start = c.capacity < 0 ? 10 : c.capacity;
    EXPECT_EQ(array.capacity(), start);
    // One element more than the starting capacity forces exactly one growth.
    for (int i = 0; i < start + 1; ++i) array.add(nullptr);
    EXPECT_EQ(array.capacity(), c.afterFirst) << c.capacity << "/" << c.growBy;
    while (array.count() < c.afterFirst + 1) array.add(nullptr);
    EXPECT_EQ(array.capacity(), c.afterSecond) << c.capacity << "/" << c.growBy;
  }
}

TEST(HPtrArray, OutOfRangeReadsGiveNull) {
  int a = 1;
  HPtrArray<int> array;
  EXPECT_EQ(array.last(), nullptr);
  array.add(&a);
  EXPECT_EQ(array.at(-1), nullptr);
  EXPECT_EQ(array.at(1), nullptr);
  EXPECT_EQ(array.at(0), &a);
  EXPECT_EQ(array.last(), &a);
  EXPECT_EQ(array.removeAt(5), nullptr);
  array.setAt(2147483647, &a);  // no count can reach past the last index
  EXPECT_EQ(array.count(), 1);
}

TEST_F(TrackedTest, OwningVersusNonOwning) {
  {
    HPtrArray<Tracked> owning(HPtrArrayBase::kOwning, 10, 10);
    Tracked* kept = owning.add(new Tracked);
    owning.add(new Tracked);
    owning.add(new Tracked);
    EXPECT_EQ(owning.removeAt(0), kept);  // alive, not deleted
    EXPECT_EQ(Tracked::alive, 3);
    // The removal left two elements, so index 2 is just past the end and setAt raises the count to
    // 3.
    owning.setAt(2, new Tracked);  // fills a fresh slot: nothing deleted
    EXPECT_EQ(Tracked::alive, 4);
    EXPECT_EQ(owning.count(), 3);
    // Deleting the old element before comparing it with the new one would leave a dangling pointer
    // in the slot.
    owning.setAt(0, owning.at(0));  // the element it already holds stays
    EXPECT_EQ(Tracked::alive, 4);
    owning.setAt(0, new Tracked);  // replaced: the old one goes
    EXPECT_EQ(Tracked::alive, 4);
    // removeAt gave up ownership of this object, so the array's destructor will not delete it.
    delete kept;
  }
  EXPECT_EQ(Tracked::alive, 0);

  Tracked* outside = new Tracked;
  {
    HPtrArray<Tracked> view;
    view.add(outside);
    view.setSize(0);
    EXPECT_EQ(Tracked::alive, 1);
    view.add(outside);
    EXPECT_TRUE(view.deleteAt(0));  // deletes whatever the owning flag
    EXPECT_EQ(Tracked::alive, 0);
    view.add(nullptr);
    // False means there was no object to delete. The null element is still taken out, as the count
    // of 0 shows.
    EXPECT_FALSE(view.deleteAt(0));
    EXPECT_EQ(view.count(), 0);
  }
}

TEST_F(TrackedTest, SetSizeInsertAndRemoveItem) {
  HPtrArray<Tracked> owning(HPtrArrayBase::kOwning, 2, 2);
  Tracked* a = owning.add(new Tracked);
  Tracked* b = new Tracked;
  owning.insertAt(99, b);  // past the end appends
  EXPECT_EQ(owning.at(1), b);
  Tracked* c = new Tracked;
  owning.insertAt(-3, c);  // before the start inserts at 0
  EXPECT_EQ(owning.at(0), c);
  EXPECT_EQ(owning.at(1), a);
  EXPECT_EQ(owning.indexOf(b), 2);
  // removeItem searches by pointer and only unlinks, even in an owning array, so the test must
  // delete a itself. The second call finds nothing.
  EXPECT_TRUE(owning.removeItem(a));
  EXPECT_FALSE(owning.removeItem(a));
  delete a;
  // Growing from 2 to 5 fills the new slots with null.
  owning.setSize(5);
  EXPECT_EQ(owning.count(), 5);
  EXPECT_EQ(owning.at(4), nullptr);
  owning.setSize(1);  // deletes b
  EXPECT_EQ(Tracked::alive, 1);
  owning.setSize(0);
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(HPtrArray, OwnsHeapStringsAndStringValues) {
  // Texts from strDup need delete[] and HString objects need delete, so the owning array has to
  // release by element type.
  HPtrArray<char> texts(HPtrArrayBase::kOwning, 10, 10);
  texts.add(strDup("one"));
  texts.add(strDup("two"));
  HPtrArray<HString> strings(HPtrArrayBase::kOwning, 10, 10);
  strings.add(new HString("value"));
  EXPECT_STREQ(texts.at(1), "two");
  EXPECT_STREQ(strings.at(0)->text(), "value");
}

TEST(HPtrArray, MakePtrArrayStopsAtNull) {
  int a = 1, b = 2, c = 3;
  // The null ends the list, so &c after it is not added.
  HPtrArray<int> array = makePtrArray<int>({&a, &b, nullptr, &c});
  EXPECT_EQ(array.count(), 2);
  EXPECT_EQ(array.capacity(), 16);
  EXPECT_FALSE(array.isOwning());
}

TEST(Comparators, ThreeWay) {
  EXPECT_EQ(compareStrings(nullptr, ""), 0);
  EXPECT_EQ(compareStrings("a", "b"), -1);
  EXPECT_EQ(compareStrings("b", nullptr), 1);
  EXPECT_EQ(compareInts(-5, 3), -1);
  // Subtracting these two values would overflow int, so the result has to come from comparisons.
  EXPECT_EQ(compareInts(-2147483647 - 1, 2147483647), -1);
  EXPECT_EQ(compareDoubles(1.0, 1.0), 0);
  EXPECT_EQ(compareDoubles(2.0, 1.0), 1);
  // NaN is neither less than, equal to nor greater than 1.0, yet the comparator must return
  // something: it gives -1.
  EXPECT_EQ(compareDoubles(std::nan(""), 1.0), -1);
  // Two variables with equal values have different addresses, so a result of 0 shows that the
  // values are compared.
  int x = 4, y = 4;
  EXPECT_EQ(compareIntsAt(&x, &y), 0);
}
