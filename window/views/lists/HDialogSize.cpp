/*
 * Loads and saves the grid settings and a position under one registry key; missing coordinates
 * take the defaults.
 */
#include "window/views/lists/HDialogSize.h"

#include "foundation/io/HRegistry.h"

void HDialogSize::load(HRegistry& registry, HRegistryKey* key) {
  grid.load(registry, key);
  x = registry.getInt(key, "x", kDefaultX);
  y = registry.getInt(key, "y", kDefaultY);
}

void HDialogSize::save(HRegistry& registry, HRegistryKey* key) const {
  grid.save(registry, key);
  registry.setInt(key, "x", x);
  registry.setInt(key, "y", y);
}
