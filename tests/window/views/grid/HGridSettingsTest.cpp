/*
 * Tests how a grid's per-column settings are stored, fitted to a table and changed by name. The
 * registry test writes through one Stored and reads back through a second one opened later, so the
 * values must really have reached the test key. The apply tests start from a hand-made list and
 * check what applyTo leaves behind: the reordered list, the read-only flags and the sort keys.
 */
#include "window/views/grid/HGridSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/datamodel/HDataType.h"
#include "foundation/datamodel/HTableMapping.h"
#include "foundation/io/HRegistry.h"
#include "foundation/process/HProgram.h"
#include "foundation/text/HString.h"
#include "tests/support/registryTestArea.h"

namespace {
struct Row {
  std::int32_t a;
  std::int32_t b;
  std::int32_t c;
};

// Places the columns 4 bytes apart, so three names get offsets 0, 4 and 8.
void addColumns(HTableMapping& mapping, std::initializer_list<const char*> names) {
  std::int32_t offset = 0;
  for (const char* name : names) {
    mapping.addColumn(name, offset, 1);
    offset += 4;
  }
}

// Joins the names without a separator, so one-letter names give the list order as a single string.
std::string namesOf(const HGridSettings& settings) {
  std::string names;
  for (int i = 0; i < settings.items.count(); ++i) names += settings.items.at(i)->columnName();
  return names;
}

// The members are initialised in declaration order: root needs registry, and key needs both.
// RegistryTestArea must already exist when one of these is built.
struct Stored {
  HRegistry registry;
  HRegistryKey* root = registry.openRoot(HRegistry::kCurrentUser, true);
  HRegistryKey* key = registry.openKey(root, RegistryTestArea::kTestKey);
};
}  // namespace

TEST(HGridSettings, SaveAndLoadThroughTheRegistry) {
  HProgram program("grid settings test");
  RegistryTestArea area;
  {
    Stored stored;
    ASSERT_NE(stored.key, nullptr);
    HGridSettings settings;
    settings.items.add(new HColumnSetting("name", 2, 0, 120));
    settings.items.add(new HColumnSetting("url", 0, 1, -1));
    settings.save(stored.registry, stored.key);
    // Stored as DWORDs under one subkey per column.
    HRegistryKey* name = stored.registry.openKey(stored.key, "name");
    EXPECT_EQ(stored.registry.getInt(name, "width", 0), 120);
    // The fallback 7 differs from the stored 0, so a value that was never written would show up.
    EXPECT_EQ(stored.registry.getInt(name, "sortorder", 7), 0);
    EXPECT_EQ(stored.registry.getInt(name, "sortno", 0), 2);
    // A column with no values at all gets the defaults.
    stored.registry.openKey(stored.key, "bare");
  }
  Stored stored;
  HGridSettings loaded;
  // An entry from before the load, to show that loading replaces the list and does not add to it.
  loaded.items.add(new HColumnSetting("stale", 1, 1, 1));
  loaded.load(stored.registry, stored.key);
  ASSERT_EQ(loaded.items.count(), 3);
  struct Case {
    const char* name;
    int sortno;
    int sortorder;
    int width;
  };
  // The entries are looked up by name, so the order in which load lists the subkeys does not
  // matter.
  const Case cases[] = {{"bare", 0, 1, -1}, {"name", 2, 0, 120}, {"url", 0, 1, -1}};
  for (const Case& c : cases) {
    const HColumnSetting* setting = loaded.find(c.name);
    ASSERT_NE(setting, nullptr) << c.name;
    EXPECT_EQ(setting->sortno(), c.sortno) << c.name;
    EXPECT_EQ(setting->sortorder, c.sortorder) << c.name;
    EXPECT_EQ(setting->width, c.width) << c.name;
    EXPECT_EQ(setting->readOnly, 0) << c.name;
  }
  EXPECT_EQ(loaded.find("stale"), nullptr);
}

TEST(HGridSettings, MissingKeyGivesNoSettings) {
  HRegistry registry;
  HGridSettings settings;
  settings.items.add(new HColumnSetting("x", 0, 1, 5));
  settings.load(registry, nullptr);
  EXPECT_EQ(settings.items.count(), 0);
  // Nothing is compared here: saving to a null key only has to return normally.
  settings.save(registry, nullptr);
}

TEST(HGridSettings, ApplyFitsSettingsToTheColumns) {
  HTableMapping mapping;
  addColumns(mapping, {"a", "b", "c"});
  HGridSettings settings;
  settings.items.add(new HColumnSetting("d", 1, 1, 50));
  settings.items.add(new HColumnSetting("c", 2, 0, 70));
  settings.items.add(new HColumnSetting("a", 1, 1, 30));
  // Index 2 is a, the last one added. Its flag must arrive in slot 0 of readOnly, because those
  // slots follow the mapping and not the settings list.
  settings.items.at(2)->readOnly = 1;
  HValueArray readOnly(4, 4);
  HPtrArray<HGridSortKey> keys(HPtrArrayBase::kOwning);
  settings.applyTo(mapping, readOnly, keys);
  // d is gone, b was added unsorted; the list ends in sortno order.
  EXPECT_EQ(namesOf(settings), "bac");
  const HColumnSetting* b = settings.find("b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->sortno(), 0);
  EXPECT_EQ(b->sortorder, 1);
  EXPECT_EQ(b->width, -1);
  ASSERT_EQ(readOnly.count(), 3);
  EXPECT_EQ(*readOnly.at(0), 1);
  EXPECT_EQ(*readOnly.at(1), 0);
  // b has sortno 0, which means unsorted, so three settings give only two keys.
  EXPECT_EQ(*readOnly.at(2), 0);
  // sortno 1 before sortno 2; columns by their index in the mapping.
  ASSERT_EQ(keys.count(), 2);
  EXPECT_EQ(keys.at(0)->column, 0);
  EXPECT_EQ(keys.at(0)->ascending, 1);
  EXPECT_EQ(keys.at(1)->column, 2);
  EXPECT_EQ(keys.at(1)->ascending, 0);
}

// c and a share sortno 1 and c was added first, so c stays ahead although the mapping lists a
// first. The keys follow the same order: column 2, then column 0.
TEST(HGridSettings, EqualSortNumbersKeepTheirOrder) {
  HTableMapping mapping;
  addColumns(mapping, {"a", "b", "c"});
  HGridSettings settings;
  settings.items.add(new HColumnSetting("c", 1, 1, -1));
  settings.items.add(new HColumnSetting("a", 1, 1, -1));
  settings.items.add(new HColumnSetting("b", 0, 1, -1));
  HValueArray readOnly(4, 4);
  HPtrArray<HGridSortKey> keys(HPtrArrayBase::kOwning);
  settings.applyTo(mapping, readOnly, keys);
  EXPECT_EQ(namesOf(settings), "bca");
  ASSERT_EQ(keys.count(), 2);
  EXPECT_EQ(keys.at(0)->column, 2);
  EXPECT_EQ(keys.at(1)->column, 0);
}

TEST(HGridSettings, WidthAndReadOnlyByName) {
  HGridSettings settings;
  settings.setColumnWidth("a", 40);
  // The second call for the same name changes the existing entry, which is why the count ends at 2
  // and not 3.
  settings.setColumnWidth("a", 60);
  settings.setColumnWidth("b", 10);
  ASSERT_EQ(settings.items.count(), 2);
  EXPECT_EQ(settings.find("a")->width, 60);
  EXPECT_EQ(settings.find("b")->sortno(), 0);
  EXPECT_EQ(settings.find("b")->sortorder, 1);
  settings.setColumnReadOnly("b", 1);
  EXPECT_EQ(settings.find("b")->readOnly, 1);
  EXPECT_EQ(settings.find("a")->readOnly, 0);
  HString name;
  EXPECT_STREQ(settings.find("a")->name(name).text(), "a");
}
