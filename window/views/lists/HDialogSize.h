#pragma once

#include <cstdint>

#include "window/views/grid/HGridSettings.h"

class HRegistry;
class HRegistryKey;

// Where a list dialog was last shown and how its list's columns were set,
// kept by the dialog's owner in the registry: the column settings as
// subkeys, the position as the integers "x" and "y".
class HDialogSize {
 public:
  static constexpr std::int32_t kDefaultX = 200;
  static constexpr std::int32_t kDefaultY = 50;

  // A missing value keeps its default.
  void load(HRegistry& registry, HRegistryKey* key);
  void save(HRegistry& registry, HRegistryKey* key) const;

  HGridSettings grid;
  std::int32_t x = kDefaultX;
  std::int32_t y = kDefaultY;
};
