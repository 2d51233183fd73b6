/*
 * Checks that a font spec keeps its own copy of the face name, can be assigned from itself, and
 * carries face, size and bold through the registry and back. Missing values and a null key are
 * covered as well.
 */
#include "window/core/HFontSpec.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/io/HRegistry.h"
#include "tests/support/registryTestArea.h"

namespace {
// A std::string must not be built from a null pointer, so a missing face gets a text of its own.
std::string face(const HFontSpec& spec) { return spec.faceName() ? spec.faceName() : "<null>"; }

HRegistryKey* fontKey(HRegistry& registry) {
  return registry.openKey(registry.openRoot(HRegistry::kCurrentUser, true),
                          (std::string(RegistryTestArea::kTestKey) + "\\gui\\font").c_str());
}
}  // namespace

TEST(HFontSpec, ConstructionAndAssignCopyTheFace) {
  HFontSpec empty;
  EXPECT_EQ(face(empty), "<null>");
  EXPECT_EQ(empty.size(), 0);
  EXPECT_FALSE(empty.bold());

  char name[] = "Arial";
  HFontSpec spec(name, 10);
  name[0] = 'X';
  EXPECT_EQ(face(spec), "Arial");
  EXPECT_EQ(spec.size(), 10);
  EXPECT_FALSE(spec.bold());

  spec.setBold(true);
  HFontSpec other("Tahoma", 8);
  other.assign(spec);
  EXPECT_EQ(face(other), "Arial");
  // Different pointers with equal text: assign copied the name instead of sharing it.
  EXPECT_NE(other.faceName(), spec.faceName());
  EXPECT_EQ(other.size(), 10);
  EXPECT_TRUE(other.bold());

  // Freeing the old name before copying the new one would read freed memory here, and likewise in
  // the setFaceName and set calls that pass the spec's own face.
  other.assign(other);
  EXPECT_EQ(face(other), "Arial");
  other.setFaceName(other.faceName());
  EXPECT_EQ(face(other), "Arial");
  other.assign(empty);
  EXPECT_EQ(face(other), "<null>");
  EXPECT_FALSE(other.bold());

  char tahoma[] = "Tahoma";
  spec.set(tahoma, 14);
  tahoma[0] = 'X';
  EXPECT_EQ(face(spec), "Tahoma");
  EXPECT_EQ(spec.size(), 14);
  // set() replaces face and size only, so the bold flag from before stays.
  EXPECT_TRUE(spec.bold());
  spec.set(spec.faceName(), 9);
  EXPECT_EQ(face(spec), "Tahoma");
  spec.set(nullptr, 0);
  EXPECT_EQ(face(spec), "<null>");
}

TEST(HFontSpec, SavedSettingsLoadBackAndMissingOnesKeepTheCurrentValues) {
  // Declared first, the area is destroyed after both registry objects.
  RegistryTestArea area;
  {
    HRegistry registry;
    HFontSpec spec("Times New Roman", 12);
    spec.setBold(true);
    spec.save(registry, fontKey(registry));
  }
  // A second registry object, made after the first is gone, reads what was really stored.
  HRegistry registry;
  HRegistryKey* key = fontKey(registry);
  EXPECT_EQ(registry.getStringTo(key, "name", "").text(), std::string("Times New Roman"));
  EXPECT_EQ(registry.getInt(key, "size", -1), 12);
  EXPECT_EQ(registry.getInt(key, "bold", -1), 1);

  HFontSpec loaded("Arial", 8);
  loaded.load(registry, key);
  EXPECT_EQ(face(loaded), "Times New Roman");
  EXPECT_EQ(loaded.size(), 12);
  EXPECT_TRUE(loaded.bold());

  HRegistryKey* emptyKey = registry.openKey(key, "nothing here");
  HFontSpec kept("Arial", 8);
  kept.load(registry, emptyKey);
  EXPECT_EQ(face(kept), "Arial");
  EXPECT_EQ(kept.size(), 8);
  EXPECT_FALSE(kept.bold());

  // Another program may have stored any number as the flag.
  registry.setInt(emptyKey, "bold", 7);
  kept.load(registry, emptyKey);
  EXPECT_TRUE(kept.bold());
  // The flag is saved as 1, not as the 7 that was loaded.
  kept.save(registry, emptyKey);
  EXPECT_EQ(registry.getInt(emptyKey, "bold", -1), 1);

  HFontSpec noFace;
  noFace.load(registry, nullptr);
  EXPECT_EQ(face(noFace), "<null>");
}
