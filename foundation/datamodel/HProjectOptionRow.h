#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "foundation/io/HMemoryStream.h"

// One row of the table project_option, in the order of its columns. The row
// owns its name and its data stream.
class HProjectOptionRow {
 public:
  static constexpr int kDataBlockSize = 16;

  HProjectOptionRow();
  HProjectOptionRow(const HProjectOptionRow&) = delete;
  HProjectOptionRow& operator=(const HProjectOptionRow&) = delete;
  ~HProjectOptionRow();

  // Runs the destructor, and frees the row when bit 0 of the flags is set.
  static void destroy(HProjectOptionRow* row, unsigned flags);

  // 0 stands for no id.
  std::int32_t objectId;
  // The group under which the option lies; 0 under the root group.
  std::int32_t parentId;
  // A heap text (lower case), or null.
  char* optionName;
  // The option's value as raw bytes.
  HMemoryStream optionData;
};

template <>
struct HPtrArrayDeleter<HProjectOptionRow> {
  static void destroy(HProjectOptionRow* row) { HProjectOptionRow::destroy(row, 1); }
};

// The owning array of rows that a select hands to its caller.
class HProjectOptionRowArray : public HPtrArray<HProjectOptionRow> {
 public:
  explicit HProjectOptionRowArray(std::uint32_t flags = 0, int capacity = 10, int growBy = 10)
      : HPtrArray(flags, capacity, growBy) {}

  // Runs the destructor, and frees the array when bit 0 of the flags is set.
  static void destroy(HProjectOptionRowArray* array, unsigned flags);
};
