#pragma once

#include <cstdint>
#include <vector>

#include "dbengine/storage/HIndexDesc.h"

// A foreign key of a table: as an index, the referenced primary key or
// unique constraint (its DB$INDICE row and key columns); beside it the key's
// own columns in the referencing table and the referenced table's DB$TABLES
// row.
class HForeignKeyDesc : public HIndexDesc {
 public:
  HIndexDesc* copy() const override { return new HForeignKeyDesc(*this); }

  std::vector<HColumnDesc> ownColumns;
  std::uint32_t referencedTable = 0;
};
