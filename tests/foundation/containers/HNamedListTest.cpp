/*
 * Checks a list that maps names to object pointers, with and without ownership. Objects that count
 * their live instances show when the list deletes one: on replacement under an owning list, on its
 * destruction, or not at all. The other tests cover the lookup rules for case, null and duplicate
 * names, and the ordering of named objects.
 */
#include "foundation/containers/HNamedList.h"

#include <gtest/gtest.h>

#include "foundation/text/heapStrings.h"

namespace {
struct Named {
  static int alive;
  HString name;
  explicit Named(const char* n = "") : name(n) { ++alive; }
  virtual ~Named() { --alive; }
};
int Named::alive = 0;

// The counter is static, so it is reset before each test. TearDown runs after the locals of the
// test body are gone, so it also catches objects that a list declared there failed to delete.
struct HNamedListTest : ::testing::Test {
  void SetUp() override { Named::alive = 0; }
  void TearDown() override { EXPECT_EQ(Named::alive, 0); }
};
}  // namespace

TEST_F(HNamedListTest, OwningListDeletesReplacedAndRemainingObjects) {
  {
    HNamedList<Named> list(HNamedListBase::kOwning, 1, 1);
    Named* first = new Named;
    EXPECT_EQ(list.set("a", first, false), 1);
    EXPECT_EQ(list.set("b", new Named, false), 1);
    // set refuses a null object and adds no entry, while append further down does store one.
    EXPECT_EQ(list.set("c", nullptr, false), 0);
    Named* second = new Named;
    EXPECT_EQ(list.set("a", second, false), 1);  // deletes first
    EXPECT_EQ(Named::alive, 2);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.find("a"), second);
    Named* refused = new Named;
    // With true as the last argument a name already in use keeps its object. The refused object
    // stays with the caller, which has to delete it.
    EXPECT_EQ(list.set("a", refused, true), 0);
    EXPECT_EQ(list.find("a"), second);
    delete refused;
    // Setting the object a name already holds keeps it alive.
    EXPECT_EQ(list.set("a", second, false), 1);
    EXPECT_EQ(Named::alive, 2);
    EXPECT_EQ(list.find("a"), second);
    list.append(HNamedEntry{"z", nullptr});  // a null object is skipped on destruction
  }
  EXPECT_EQ(Named::alive, 0);
}

TEST_F(HNamedListTest, NonOwningListDeletesNothing) {
  Named a, b;
  {
    HNamedList<Named> list(0, 2, 2);
    list.set("a", &a, false);
    list.set("a", &b, false);
    EXPECT_EQ(Named::alive, 2);
    EXPECT_EQ(list.find("a"), &b);
  }
  EXPECT_EQ(Named::alive, 2);
}

TEST_F(HNamedListTest, LookUpsByName) {
  Named a, b, c;
  HNamedList<Named> list(0, -1, -1);
  list.set("alpha", &a, false);
  list.set("", &b, false);
  list.append(HNamedEntry{"alpha", &c});  // append makes a second entry
  EXPECT_EQ(list.count(), 3);
  // The first match wins, so the second "alpha" entry can be reached by index but not by name.
  EXPECT_EQ(list.indexOf("alpha"), 0);
  EXPECT_EQ(list.find("Alpha"), nullptr);  // case-sensitive
  EXPECT_EQ(list.find("never"), nullptr);
  EXPECT_EQ(list.find(static_cast<const char*>(nullptr)), &b);  // a null name is the empty name
  EXPECT_EQ(list.find(HString()), &b);
  EXPECT_EQ(list.objectAt(2), &c);
  EXPECT_EQ(list.objectAt(3), nullptr);
  EXPECT_EQ(list.objectAt(-1), nullptr);
  // A bad index gives an entry with a null name, not a null pointer, so the result can be
  // dereferenced.
  EXPECT_EQ(list.at(7)->name.text(), nullptr);
  EXPECT_STREQ(list.at(0)->name.text(), "alpha");
}

TEST(HNamedList, OwnsHeapStrings) {
  HNamedList<char> values(HNamedListBase::kOwning, 4, 4);
  values.set("one", strDup("1"), false);
  // The texts from strDup are char arrays, so replacing "1" has to release it with delete[].
  values.set("one", strDup("uno"), false);
  EXPECT_STREQ(values.find("one"), "uno");
}

TEST_F(HNamedListTest, CompareNamedObjects) {
  Named a("abc"), b("abd"), empty(""), none(nullptr);
  EXPECT_EQ(compareNamedObjects(&a, &b), -1);
  EXPECT_EQ(compareNamedObjects(&b, &a), 1);
  EXPECT_EQ(compareNamedObjects(&empty, &none), 0);
}
