/*
 * Saves a dialog's position and column widths under a registry key and loads them again through
 * separate objects, so the loaded values can only have come from the registry. A load before the
 * first save must give the defaults: x 200, y 50 and no columns.
 */
#include "window/views/lists/HDialogSize.h"

#include <gtest/gtest.h>

#include "foundation/io/HRegistry.h"
#include "foundation/process/HProgram.h"
#include "tests/support/registryTestArea.h"

namespace {
// Members initialise in the order declared: root needs registry, and key needs root.
struct Stored {
  HRegistry registry;
  HRegistryKey* root = registry.openRoot(HRegistry::kCurrentUser, true);
  HRegistryKey* key = registry.openKey(root, RegistryTestArea::kTestKey);
};
}  // namespace

TEST(HDialogSize, KeepsPositionAndColumnsInTheRegistryWithDefaultsWhenAbsent) {
  HProgram program("dialog size test");
  RegistryTestArea area;
  {
    Stored stored;
    ASSERT_NE(stored.key, nullptr);
    HDialogSize fresh;
    fresh.load(stored.registry, stored.key);
    EXPECT_EQ(fresh.x, 200);
    EXPECT_EQ(fresh.y, 50);
    EXPECT_EQ(fresh.grid.items.count(), 0);

    HDialogSize moved;
    moved.x = 300;
    moved.y = -80;  // a second screen left of or above the first
    moved.grid.items.add(new HColumnSetting("Language list", 0, 1, 140));
    moved.save(stored.registry, stored.key);
  }
  Stored stored;
  HDialogSize loaded;
  loaded.load(stored.registry, stored.key);
  EXPECT_EQ(loaded.x, 300);
  EXPECT_EQ(loaded.y, -80);
  ASSERT_NE(loaded.grid.find("Language list"), nullptr);
  EXPECT_EQ(loaded.grid.find("Language list")->width, 140);
}
