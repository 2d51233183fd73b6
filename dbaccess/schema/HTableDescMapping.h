#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dbaccess/HSqlTableMapping.h"

class RDBDescTable;

// Maps the columns of a described table (or query result) onto a flat row
// block, so that rows of any table can be read without a class of their
// own. Texts, integers, reals, dates and identifiers are mapped; long
// values, raw bytes and timestamps are left out. Each value sits at an
// offset aligned for its type on the running target. Results are
// HPtrArray<void> lists of row blocks.
class HTableDescMapping : public HSqlTableMapping {
 public:
  explicit HTableDescMapping(const RDBDescTable& table);
  ~HTableDescMapping() override;

  // A zeroed row with its dates constructed.
  void* newObject() override;
  // Frees the row's texts and the row.
  void deleteObject(void* object) override;
  // Deletes the rows, last first, then the list.
  void deleteResults(HPtrArrayBase* results) override;

  // The offset of mapped column i in the row.
  std::int32_t offsetOf(int i) const { return offsets_[static_cast<std::size_t>(i)]; }
  std::int32_t rowSize() const { return rowSize_; }

 private:
  std::vector<std::int32_t> offsets_;
  std::vector<std::int32_t> textOffsets_;
  std::vector<std::int32_t> dateOffsets_;
  std::int32_t rowSize_ = 0;
};
