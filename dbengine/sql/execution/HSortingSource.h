#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "dbengine/sql/execution/HRowSource.h"
#include "dbengine/storage/HColumnDesc.h"
#include "dbengine/storage/pageLists.h"

// Orders a stored list of count records by the keys: a list already in order
// is left as it is (so equal keys keep their input order), else it is merge
// sorted and firstPage names the new list. On failure the list and its
// records' values (by the types) are freed and firstPage is 0.
int sortPageList(HStorage& storage, std::uint32_t& firstPage, std::uint32_t count, HKeyList keys,
                 std::span<const std::int32_t> types);

// A row source that stores its child's whole output in a page list, sorts
// it and reads it back. With the lock flag set each record keeps the row id
// of its source row (the two values after the stored ones) in its header.
class HSortingSource : public HRowSource {
 public:
  // Takes the child. types: one per stored value; keys: positions 1-based
  // among the stored values.
  HSortingSource(HRowSource* child, std::vector<HColumnDesc> keys, std::vector<std::int32_t> types)
      : child_(child), keys_(std::move(keys)), types_(std::move(types)) {}
  ~HSortingSource() override;

  int open(HStorage& storage, const HParameterList& parameters) override;
  int rewind(HStorage& storage) override;
  void close(HStorage& storage) override;

 protected:
  // Stores and sorts the child's rows and opens the cursor on them.
  int storeAndSort(HStorage& storage, const HSessionRecord* session);
  bool stored() const { return firstPage_ != 0; }
  // The next record into current; 0 at the end.
  int readNext();
  // The record's header and value words.
  int recordWords(HStorage& storage, std::uint32_t record, std::vector<std::uint32_t>& words) const;
  void release(HStorage& storage);

  std::unique_ptr<HRowSource> child_;
  std::vector<HColumnDesc> keys_;
  std::vector<std::int32_t> types_;
  HPageListCursor cursor_;
  std::uint32_t firstPage_ = 0;
  std::uint32_t current_ = 0;
  // The storage the list lives in, for a destructor that finds it unreleased.
  HStorage* storage_ = nullptr;
};
