// Sorting a grid's 100,000 rows by two keys: the grid's display order (the
// row comparison through the mapping's members), the sort it runs on a
// plain two-key comparison, and std::sort and std::stable_sort on the same
// comparison beside it. The neighbour-exchange passes that the sort's order
// is defined by run on small lists only: they are quadratic.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "foundation/datamodel/HTableMapping.h"
#include "window/views/grid/HGridRowOrder.h"
#include "window/views/sort/bubbleSorts.h"

namespace {
constexpr int kRows = 100000;
// Any binding code without a type of its own binds an integer.
constexpr int kIntegerColumn = 1;

struct Row {
  std::int32_t group;
  std::int32_t value;
};

const std::vector<Row>& rowData(int n) {
  static std::vector<Row> rows;
  if (static_cast<int>(rows.size()) != n) {
    std::mt19937 random(5);
    std::uniform_int_distribution<std::int32_t> group(0, 99);
    std::uniform_int_distribution<std::int32_t> value(0, 9999);
    rows.clear();
    for (int i = 0; i < n; ++i) rows.push_back({group(random), value(random)});
  }
  return rows;
}

// Group ascending, then value descending; as the grid hands it over, with
// the ascending key's difference negated (greater first).
int compareTwoKeys(std::int32_t a, std::int32_t b, void* context) {
  const Row* rows = static_cast<const Row*>(context);
  if (rows[a].group != rows[b].group) return rows[a].group < rows[b].group ? 1 : -1;
  if (rows[a].value != rows[b].value) return rows[a].value < rows[b].value ? -1 : 1;
  return 0;
}

bool before(const Row* rows, std::int32_t a, std::int32_t b) {
  return compareTwoKeys(a, b, const_cast<Row*>(rows)) > 0;
}

void GridDisplayOrder(benchmark::State& state) {
  std::vector<Row> rows = rowData(kRows);
  HPtrArray<void> list(0, kRows, 1000);
  for (Row& row : rows) list.add(&row);
  HTableMapping mapping;
  mapping.addColumn("group", 0, kIntegerColumn);
  mapping.addColumn("value", 4, kIntegerColumn);
  HPtrArray<HGridSortKey> keys(HPtrArrayBase::kOwning);
  keys.add(new HGridSortKey{0, 1});
  keys.add(new HGridSortKey{1, 0});
  HGridRowOrder order;
  for (auto _ : state) {
    order.rebuild(&list, &mapping, keys);
    benchmark::DoNotOptimize(order.rowAt(0));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(GridDisplayOrder)->Unit(benchmark::kMillisecond);

void SortValues(benchmark::State& state) {
  std::vector<Row> rows = rowData(kRows);
  HValueArray order(kRows, 20);
  for (auto _ : state) {
    order.clear();
    for (int i = 0; i < kRows; ++i) order.addValue(i);
    bubbleSortValues(order, 0, nullptr, compareTwoKeys, rows.data());
    benchmark::DoNotOptimize(*order.at(0));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(SortValues)->Unit(benchmark::kMillisecond);

void StdSort(benchmark::State& state) {
  std::vector<Row> rows = rowData(kRows);
  std::vector<std::int32_t> order(kRows);
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i) order[static_cast<std::size_t>(i)] = i;
    // Row index as the last key: std::sort is not stable on its own.
    std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
      const int c = compareTwoKeys(a, b, rows.data());
      return c != 0 ? c > 0 : a < b;
    });
    benchmark::DoNotOptimize(order[0]);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(StdSort)->Unit(benchmark::kMillisecond);

void StdStableSort(benchmark::State& state) {
  std::vector<Row> rows = rowData(kRows);
  std::vector<std::int32_t> order(kRows);
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i) order[static_cast<std::size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::int32_t a, std::int32_t b) { return before(rows.data(), a, b); });
    benchmark::DoNotOptimize(order[0]);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(StdStableSort)->Unit(benchmark::kMillisecond);

void NeighbourExchange(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<Row> rows = rowData(kRows);
  std::vector<std::int32_t> order(static_cast<std::size_t>(n));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    for (int i = n - 1; i >= 1; --i) {
      for (int j = 0; j < i; ++j) {
        if (compareTwoKeys(order[static_cast<std::size_t>(j)], order[static_cast<std::size_t>(j + 1)], rows.data()) < 0)
          std::swap(order[static_cast<std::size_t>(j)], order[static_cast<std::size_t>(j + 1)]);
      }
    }
    benchmark::DoNotOptimize(order[0]);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(NeighbourExchange)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
