#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dbengine/storage/HColumnDesc.h"

// One index of a table: its key columns in key order, whether it is unique,
// and the element address of its catalog row.
class HIndexDesc {
 public:
  HIndexDesc() = default;
  virtual ~HIndexDesc() = default;
  HIndexDesc(const HIndexDesc&) = default;
  HIndexDesc& operator=(const HIndexDesc&) = default;

  // The copy owns its own copies of the key columns.
  virtual HIndexDesc* copy() const { return new HIndexDesc(*this); }

  HKeyList keys() const { return columns; }

  std::vector<HColumnDesc> columns;
  std::int32_t unique = 0;
  std::uint32_t catalogRow = 0;
};
