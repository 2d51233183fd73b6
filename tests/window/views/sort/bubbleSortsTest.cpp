/*
 * Checks two sorts, one for integer values and one for arrays of item pointers, in both
 * directions. The value sort is compared with a plain exchange sort written here, using a
 * comparison that treats many values as equal, so that a change in the order of equal elements
 * shows. Progress reports are counted by a small subclass, and the pointer test counts destructor
 * calls to see that sorting an owning array only moves its entries.
 */
#include "window/views/sort/bubbleSorts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/io/HProgress.h"
#include "foundation/text/HString.h"

namespace {
// The neighbour-exchange passes the sorts must match, written out plainly.
std::vector<std::int32_t> exchangeSorted(std::vector<std::int32_t> values, int ascending, HValueComparison compare,
                                         void* context) {
  // Each pass carries the element that belongs last to place i, so the next pass can stop one
  // earlier. Testing before the decrement keeps the unsigned index from running an empty or
  // single-element array. Without the ascending flag a smaller left value is exchanged: 1 3 2
  // becomes 3 1 2 and then 3 2 1. Equal values compare as 0 and stay where they are.
  for (std::size_t i = values.size(); i-- > 1;) {
    for (std::size_t j = 0; j < i; ++j) {
      int c = compare(values[j], values[j + 1], context);
      if (ascending) c = -c;
      if (c < 0) std::swap(values[j], values[j + 1]);
    }
  }
  return values;
}

// Compares instead of subtracting, which could overflow for values far apart.
int plainCompare(std::int32_t a, std::int32_t b, void*) { return a < b ? -1 : (a > b ? 1 : 0); }

// Compares by tens only, so that values of one ten are equal and their
// order shows whether the sort kept it.
int tensCompare(std::int32_t a, std::int32_t b, void*) { return plainCompare(a / 10, b / 10, nullptr); }

std::vector<std::int32_t> sorted(const std::vector<std::int32_t>& values, int ascending, HValueComparison compare,
                                 HProgress* progress = nullptr) {
  HValueArray array(static_cast<int>(values.size()), 20);
  for (std::int32_t v : values) array.addValue(v);
  bubbleSortValues(array, ascending, progress, compare, nullptr);
  return std::vector<std::int32_t>(array.data(), array.data() + array.count());
}

class CountingProgress : public HProgress {
 public:
  void setTotal(std::int32_t total) override { storeTotal(total); }
  void setCurrent(std::int32_t current) override {
    storeCurrent(current);
    ++calls;
  }
  int calls = 0;
};

class Item : public HSortItem {
 public:
  Item(std::int32_t number, int tag, int* deletions) : HSortItem(number), tag(tag), deletions_(deletions) {}
  ~Item() override { ++*deletions_; }
  HString& name(HString& out) const override { return out; }
  int tag;

 private:
  int* deletions_;
};
}  // namespace

TEST(bubbleSortValues, ThreeValuesEitherWay) {
  EXPECT_EQ(sorted({3, 1, 2}, 0, plainCompare), (std::vector<std::int32_t>{3, 2, 1}));
  EXPECT_EQ(sorted({3, 1, 2}, 1, plainCompare), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(sorted({}, 1, plainCompare), std::vector<std::int32_t>{});
  EXPECT_EQ(sorted({7}, 0, plainCompare), std::vector<std::int32_t>{7});
}

TEST(bubbleSortValues, GivesTheOrderOfNeighbourExchanges) {
  // A fixed seed gives the same values in each run, so a failure can be repeated.
  std::mt19937 random(11);
  // Sizes around the insertion runs and the merge widths.
  for (int n : {2, 5, 31, 32, 33, 64, 65, 100, 257, 1000}) {
    std::vector<std::int32_t> values;
    std::uniform_int_distribution<std::int32_t> pick(0, 99);
    for (int i = 0; i < n; ++i) values.push_back(pick(random));
    for (int ascending : {0, 1}) {
      EXPECT_EQ(sorted(values, ascending, tensCompare), exchangeSorted(values, ascending, tensCompare, nullptr))
          << "n " << n << " ascending " << ascending;
    }
  }
}

TEST(bubbleSortValues, ReportsEveryPassAndEndsAtTheTotal) {
  for (int n : {2, 32, 33, 1000}) {
    CountingProgress progress;
    std::vector<std::int32_t> values;
    // Counts down from n to 1, the exact reverse of the order asked for.
    for (int i = 0; i < n; ++i) values.push_back(n - i);
    sorted(values, 1, plainCompare, &progress);
    EXPECT_GT(progress.total(), 0) << n;
    EXPECT_EQ(progress.current(), progress.total()) << n;
    EXPECT_EQ(progress.percent(), 0) << "the counter itself shows nothing";
  }
  CountingProgress untouched;
  sorted({4}, 1, plainCompare, &untouched);
  EXPECT_EQ(untouched.calls, 0) << "fewer than two elements report nothing";
}

TEST(bubbleSortPointers, SortNumbersWithNullEntriesAndEqualNumbersInOrder) {
  int deletions = 0;
  struct Case {
    int ascending;
    std::string expected;
  };
  // Tagged items with sort numbers and two null entries.
  const Case cases[] = {{1, "dbafe.."}, {0, "..eafbd"}};
  for (const Case& c : cases) {
    HPtrArray<Item> items(HPtrArrayBase::kOwning);
    const std::pair<std::int32_t, char> entries[] = {{2, 'a'}, {1, 'b'}, {0, '.'}, {0, 'd'}, {5, 'e'}, {2, 'f'}};
    for (const auto& [number, tag] : entries) items.add(tag == '.' ? nullptr : new Item(number, tag, &deletions));
    items.add(nullptr);
    bubbleSortPointers(items, c.ascending, nullptr);
    std::string order;
    for (int i = 0; i < items.count(); ++i) order += items.at(i) ? static_cast<char>(items.at(i)->tag) : '.';
    EXPECT_EQ(order, c.expected) << c.ascending;
    EXPECT_EQ(deletions, 0) << "reordering an owning array deletes nothing";
    EXPECT_EQ(items.count(), 7);
    items.clear();
    // Seven entries but five items: the null ones have nothing to delete. The counter is set back
    // for the next direction.
    EXPECT_EQ(deletions, 5);
    deletions = 0;
  }
}
