#pragma once

#include <cstdint>
#include <vector>

#include "dbengine/storage/HColumnDesc.h"
#include "dbengine/storage/HDecodedValue.h"

class HStorage;

// The sort keys of a set of stored records read once into memory, so that a
// sort compares them without locking a record or a value per comparison.
// The order is that of compareRecords: key by key, NULL before every value,
// texts by their bytes, reals with NaN last, dates by day and time.
class HDecodedRecordKeys {
 public:
  // Reads the keys of every record; false (and nothing kept) when a key's
  // type has no decoded form (RAW, BLOB, TEXT), a record cannot be read, or
  // the keys would take more than budgetBytes: the caller then compares the
  // stored records instead.
  bool decode(HStorage& storage, const std::vector<std::uint32_t>& records, HKeyList keys, std::size_t budgetBytes);
  // compareRecords of records a and b (indexes into the decoded list).
  int compare(std::size_t a, std::size_t b) const;

 private:
  // By key column, then by record.
  std::vector<std::vector<HDecodedValue>> columns_;
};
