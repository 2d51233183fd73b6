#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dbengine/sql/execution/HPredicate.h"
#include "dbengine/sql/execution/HRowSource.h"

// Output code of a table source column: the row number, or the row's own
// element address; codes of 1 and more are stored row words.
constexpr std::int32_t kRowNumberCode = -2;
constexpr std::int32_t kRowElementCode = -1;

// A row source over the stored rows of one table. The rows it hands out lend
// the stored value elements.
class HTableSource : public HRowSource {
 public:
  HTableSource(std::uint32_t table, std::vector<std::int32_t> codes) : table_(table), codes_(std::move(codes)) {}

  int columnCount() const override { return static_cast<int>(codes_.size()); }
  void setFilter(HPredicate* filter) { filter_.reset(filter); }
  // Hands the filter over to the caller, leaving none.
  HPredicate* takeFilter() { return filter_.release(); }
  const std::vector<std::int32_t>& codes() const { return codes_; }
  // Appends an output column before the source is opened; its place.
  int addColumn(std::int32_t code) {
    codes_.push_back(code);
    return static_cast<int>(codes_.size()) - 1;
  }
  std::uint32_t table() const { return table_; }

 protected:
  // The filter's parameters; 1 or 0.
  int prepareFilter(HStorage& storage, const HParameterList& parameters);
  // Tests one stored row for the reader and fills the output row when it is
  // accepted; 0 when the row cannot be read or tested, or on a lock conflict.
  int testRow(HStorage& storage, std::uint32_t element, std::int32_t rowNumber, const HSessionRecord* session,
              HRowValues& row, int& accepted);

 private:
  std::uint32_t table_;
  std::vector<std::int32_t> codes_;
  std::unique_ptr<HPredicate> filter_;
  // The row's words, read out of the file for the filter.
  std::vector<std::uint32_t> words_;
};
