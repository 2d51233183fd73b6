#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "foundation/containers/HValueArray.h"
#include "window/views/grid/HColumnSetting.h"

class HRegistry;
class HRegistryKey;
class HTableMapping;

// One sort key of a grid: a column and its direction.
struct HGridSortKey {
  std::int32_t column;
  // 1 ascending, 0 descending.
  std::int32_t ascending;
};

// The stored settings of one grid's columns. In the registry each column is
// a subkey named after it with the DWORDs "width", "sortorder" and "sortno".
class HGridSettings {
 public:
  HGridSettings();

  // Replaces the items with the subkeys of the key; a missing key gives
  // none and a missing value its default.
  void load(HRegistry& registry, HRegistryKey* key);
  // Subkeys of columns no longer listed are left where they are.
  void save(HRegistry& registry, HRegistryKey* key) const;

  // The setting of that name, or a new one (unsorted, ascending) with it.
  void setColumnWidth(const char* name, std::int32_t width);
  void setColumnReadOnly(const char* name, std::int32_t flag);
  HColumnSetting* find(const char* name) const;

  // Fits the settings to the mapping's columns: settings of columns it does
  // not have are deleted, columns without one get one (unsorted, ascending,
  // no width). Fills each column's read-only flag and the sort keys, in
  // increasing sortno; the settings end in that order too.
  void applyTo(const HTableMapping& mapping, HValueArray& columnReadOnly, HPtrArray<HGridSortKey>& keys);
  // The sort keys again from the settings as they stand (after the user
  // reordered them), without adding or dropping settings.
  void makeSortKeys(const HTableMapping& mapping, HPtrArray<HGridSortKey>& keys);

  std::int32_t readOnly = 0;
  HPtrArray<HColumnSetting> items;
};

// The index of the mapping's column of that name, or -1.
int columnIndexOf(const HTableMapping& mapping, const char* name);
