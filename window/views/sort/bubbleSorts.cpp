#include "window/views/sort/bubbleSorts.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "foundation/io/HProgress.h"

namespace {
// Runs this short are sorted by insertion before the merge passes begin.
constexpr std::size_t kRunLength = 32;

std::int32_t mergePasses(std::size_t n) {
  std::int32_t passes = 1;
  for (std::size_t width = kRunLength; width < n; width *= 2) ++passes;
  return passes;
}

// A stable bottom-up merge sort. `before(a, b)` says that b must not stay
// in front of a: the one case in which a neighbour exchange would move it.
template <typename T, typename Before>
void stableSort(std::vector<T>& items, HProgress* progress, Before before) {
  const std::size_t n = items.size();
  if (n < 2) return;
  if (progress) {
    progress->setTotal(mergePasses(n));
    progress->setCurrent(0);
  }
  for (std::size_t start = 0; start < n; start += kRunLength) {
    const std::size_t end = std::min(n, start + kRunLength);
    for (std::size_t i = start + 1; i < end; ++i) {
      T moving = items[i];
      std::size_t j = i;
      for (; j > start && before(moving, items[j - 1]); --j) items[j] = items[j - 1];
      items[j] = moving;
    }
  }
  if (progress) progress->step();
  std::vector<T> buffer(n);
  for (std::size_t width = kRunLength; width < n; width *= 2) {
    for (std::size_t left = 0; left < n; left += 2 * width) {
      const std::size_t middle = std::min(n, left + width);
      const std::size_t right = std::min(n, left + 2 * width);
      // Ties take the left element, which keeps equal elements in order.
      std::merge(items.begin() + static_cast<std::ptrdiff_t>(left), items.begin() + static_cast<std::ptrdiff_t>(middle),
                 items.begin() + static_cast<std::ptrdiff_t>(middle),
                 items.begin() + static_cast<std::ptrdiff_t>(right), buffer.begin() + static_cast<std::ptrdiff_t>(left),
                 before);
    }
    items.swap(buffer);
    if (progress) progress->step();
  }
}

int compareSortNumbers(const HSortItem* a, const HSortItem* b) {
  if (a && b) return a->sortNumber < b->sortNumber ? -1 : (a->sortNumber > b->sortNumber ? 1 : 0);
  if (!a && b) return 1;
  if (a && !b) return -1;
  return 0;
}
}  // namespace

void bubbleSortValues(HValueArray& array, int ascending, HProgress* progress, HValueComparison compare, void* context) {
  const int n = array.count();
  if (n < 2 || !compare) return;
  std::vector<std::int32_t> items(array.data(), array.data() + n);
  // A neighbour pair (x, y) is exchanged when the comparison of x with y,
  // negated for ascending, is negative.
  stableSort(items, progress, [&](std::int32_t later, std::int32_t earlier) {
    const int c = compare(earlier, later, context);
    return ascending ? c > 0 : c < 0;
  });
  std::copy(items.begin(), items.end(), array.data());
}

void sortBySortNumber(std::vector<HSortItem*>& items, int ascending, HProgress* progress) {
  stableSort(items, progress, [&](const HSortItem* later, const HSortItem* earlier) {
    const int c = compareSortNumbers(earlier, later);
    return ascending ? c > 0 : c < 0;
  });
}
