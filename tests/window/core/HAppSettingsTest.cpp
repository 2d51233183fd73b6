/*
 * Checks how the settings object moves its fields to and from the registry. Each test sets up a
 * program object, a registry test area and an unused title, then calls load or save and compares
 * the result with what was stored or with what a separate registry object finds under that title.
 * The numbers live in a gui key below the program's key, and the language lives in the program's
 * key itself. The program object comes before the test area, because the area works on the maker
 * key of the current program.
 */
#include "window/core/HAppSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "foundation/io/HRegistry.h"
#include "foundation/process/HProgram.h"
#include "tests/support/registryTestArea.h"

namespace {
// Below the maker key of the current program, which the test area removes
// when the test made it. Other programs' tests may have made it first, so
// every test takes a program key of its own.
std::string freshTitle() {
  static int serial = 0;
  // The clock separates runs and the serial number separates titles within one run, even when two
  // calls read the same tick.
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return "MorvantaSettingsTest" + std::to_string(now) + "-" + std::to_string(++serial);
}

struct Stored {
  HRegistry registry;
  HRegistryKey* program;
  HRegistryKey* gui;
  explicit Stored(const std::string& title) {
    // Opens the program key below the current user's root and gui below that. The test that stores
    // values before loading relies on missing keys being made here.
    program = registry.openKey(registry.openRoot(HRegistry::kCurrentUser, false), title.c_str());
    gui = registry.openKey(program, "gui");
  }
};

int storedValueCount(HRegistryKey* key, HRegistry& registry) {
  // The caller owns the array of names, so the smart pointer frees it after counting.
  std::unique_ptr<HPtrArray<HString>> names(registry.valueNames(key));
  return names->count();
}
}  // namespace

TEST(HAppSettings, FirstRunKeepsDefaultsAndWritesNothing) {
  HProgram program("settings test");
  RegistryTestArea area;
  const std::string title = freshTitle();
  const char* programTitle = title.c_str();
  HAppSettings settings;
  ASSERT_EQ(settings.load(programTitle), 1);
  EXPECT_STREQ(settings.languageName(), "ENGLISH");
  const std::int32_t expected[] = {10, 10, 750, 520, 20, 15, 500, 300, 0, 0, 0};
  const std::int32_t actual[] = {settings.mainX,          settings.mainY,           settings.mainWidth,
                                 settings.mainHeight,     settings.documentOffsetX, settings.documentOffsetY,
                                 settings.documentWidth,  settings.documentHeight,  settings.trayMinimize,
                                 settings.panelMaximized, settings.autostart};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(actual[i], expected[i]) << i;
  // The last position starts one offset before zero, at 0 - 20 and 0 - 15, so adding one offset
  // gives 0, 0.
  EXPECT_EQ(settings.lastDocumentX, -20);
  EXPECT_EQ(settings.lastDocumentY, -15);
  // Loading made the keys but stored no value.
  Stored stored(title);
  ASSERT_NE(stored.gui, nullptr);
  EXPECT_EQ(storedValueCount(stored.program, stored.registry), 0);
  EXPECT_EQ(storedValueCount(stored.gui, stored.registry), 0);
}

TEST(HAppSettings, StoredValuesWinOverDefaults) {
  HProgram program("settings test");
  RegistryTestArea area;
  const std::string title = freshTitle();
  const char* programTitle = title.c_str();
  {
    Stored stored(title);
    stored.registry.setString(stored.program, "language", "RUSSIAN");
    stored.registry.setInt(stored.gui, "mainW", 640);
    stored.registry.setInt(stored.gui, "trayminimize", 1);
    // In the wrong key: the language is read from the program key only.
    stored.registry.setString(stored.gui, "language", "GERMAN");
    // A misplaced number is ignored as well: mainHeight keeps 520 instead of taking 99.
    stored.registry.setInt(stored.program, "mainH", 99);
  }
  HAppSettings settings;
  ASSERT_EQ(settings.load(programTitle), 1);
  EXPECT_STREQ(settings.languageName(), "RUSSIAN");
  EXPECT_EQ(settings.mainWidth, 640);
  EXPECT_EQ(settings.trayMinimize, 1);
  EXPECT_EQ(settings.mainHeight, 520);
  EXPECT_EQ(settings.mainX, 10);
}

TEST(HAppSettings, SaveWritesElevenNumbersToGuiAndTheLanguageToTheProgramKey) {
  HProgram program("settings test");
  RegistryTestArea area;
  const std::string title = freshTitle();
  const char* programTitle = title.c_str();
  HAppSettings settings;
  settings.mainX = 33;
  settings.autostart = 1;
  // A null name leaves the default language in place.
  settings.setLanguageName(nullptr);
  EXPECT_STREQ(settings.languageName(), "ENGLISH");
  settings.setLanguageName("RUSSIAN");
  ASSERT_EQ(settings.save(programTitle), 1);

  Stored stored(title);
  EXPECT_EQ(storedValueCount(stored.gui, stored.registry), 11);
  EXPECT_EQ(storedValueCount(stored.program, stored.registry), 1);
  HString language = stored.registry.getStringTo(stored.program, "language", "");
  EXPECT_STREQ(language.text(), "RUSSIAN");
  struct Case {
    const char* name;
    int value;
  };
  const Case cases[] = {{"mainX", 33},       {"mainY", 10},         {"mainW", 750},  {"mainH", 520},
                        {"workDX", 20},      {"workDY", 15},        {"workW", 500},  {"workH", 300},
                        {"trayminimize", 0}, {"panelmaximized", 0}, {"autostart", 1}};
  // The fallback of -1 tells a missing value from a stored 0, which trayminimize and
  // panelmaximized have.
  for (const Case& c : cases) EXPECT_EQ(stored.registry.getInt(stored.gui, c.name, -1), c.value) << c.name;

  // What was saved comes back.
  HAppSettings again;
  ASSERT_EQ(again.load(programTitle), 1);
  EXPECT_EQ(again.mainX, 33);
  EXPECT_STREQ(again.languageName(), "RUSSIAN");
}
