#pragma once

#include <memory>
#include <vector>

#include "dbengine/sql/execution/HTableSource.h"
#include "dbengine/storage/HColumnDesc.h"
#include "dbengine/storage/HIndexCursor.h"
#include "dbengine/storage/HKeyValues.h"

// The rows of a table whose index key equals the key values, in index order.
// Key values may refer to an outer row's slot, so every rewind seeks anew.
class HIndexScan : public HTableSource {
 public:
  // index: the DB$INDICE row (INDEX_DATA word 4); table: the DB$TABLES row
  // (TABLE_DATA word 3).
  HIndexScan(std::uint32_t table, std::uint32_t index, std::vector<std::int32_t> codes)
      : HTableSource(table, std::move(codes)), index_(index) {}
  ~HIndexScan() override;

  // Appends key column COLUMN_POS of the type with its value (kind and data
  // as HSqlValue takes them: a parameter number, an owned constant's
  // HTypedValue, or the word a reference reads) and gives the value.
  HSqlValue& addKey(std::int32_t type, std::int32_t position, const HSqlValue& value);
  // The index's whole key, when the keys given are a leading part of it.
  void setIndexColumns(std::vector<HColumnDesc> columns) { indexColumns_ = std::move(columns); }
  std::uint32_t indexRow() const { return index_; }
  int keyCount() const { return static_cast<int>(keyColumns_.size()); }

  int open(HStorage& storage, const HParameterList& parameters) override;
  int rewind(HStorage& storage) override;
  int fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) override;
  void close(HStorage& storage) override;

 private:
  void releaseKeys(HStorage& storage);

  std::uint32_t index_;
  std::vector<HColumnDesc> keyColumns_;
  std::vector<HColumnDesc> indexColumns_;
  std::vector<std::unique_ptr<HSqlValue>> keyValues_;
  // The search key the cursor reads: values read out of referenced rows are
  // held here, parameters and constants borrowed while locked.
  HKeyValues searchKey_;
  std::unique_ptr<HIndexCursor> cursor_;
  HStorage* locked_ = nullptr;
};
