/*
 * Moves the settings between the object's fields and the registry. Two tables pair each value name
 * with a field, and loading and saving both walk them, so the names cannot drift apart. The
 * language name stands outside the tables: it is a heap string the object owns and replaces as a
 * whole, and it is stored one key higher than the rest.
 */
#include "window/core/HAppSettings.h"

#include "foundation/io/HRegistry.h"
#include "foundation/text/heapStrings.h"

namespace {
constexpr const char* kDefaultLanguage = "ENGLISH";
constexpr const char* kGuiKey = "gui";
constexpr const char* kLanguageValue = "language";

struct IntValue {
  const char* name;
  std::int32_t HAppSettings::*field;
};
// In the order they are read and written.
constexpr IntValue kGeometryValues[] = {
    {"mainX", &HAppSettings::mainX},
    {"mainY", &HAppSettings::mainY},
    {"mainW", &HAppSettings::mainWidth},
    {"mainH", &HAppSettings::mainHeight},
    {"workDX", &HAppSettings::documentOffsetX},
    {"workDY", &HAppSettings::documentOffsetY},
    {"workW", &HAppSettings::documentWidth},
    {"workH", &HAppSettings::documentHeight},
};
// A new row here is enough to have an int32 setting both loaded and saved.
constexpr IntValue kOptionValues[] = {
    {"trayminimize", &HAppSettings::trayMinimize},
    {"panelmaximized", &HAppSettings::panelMaximized},
    {"autostart", &HAppSettings::autostart},
};
}  // namespace

HAppSettings::HAppSettings() : languageName_(strDup(kDefaultLanguage)) { setUpPlatform(); }

HAppSettings::~HAppSettings() {
  tearDownPlatform();
  delete[] languageName_;
}

void HAppSettings::setLanguageName(const char* name) {
  if (!name) name = kDefaultLanguage;
  // Copied before the old string is deleted, so passing languageName() itself works.
  char* copy = strDup(name);
  delete[] languageName_;
  languageName_ = copy;
}

// Hands back two keys: the result is for the integer values, programKey for the language. Callers
// use both only while their local registry object lives.
HRegistryKey* HAppSettings::openGuiKey(HRegistry& registry, const char* programTitle, HRegistryKey** programKey) {
  HRegistryKey* makerKey = registry.openRoot(HRegistry::kCurrentUser, false);
  *programKey = registry.openKey(makerKey, programTitle);
  return registry.openKey(*programKey, kGuiKey);
}

int HAppSettings::load(const char* programTitle) {
  HRegistry registry;
  HRegistryKey* programKey = nullptr;
  HRegistryKey* gui = openGuiKey(registry, programTitle, &programKey);
  if (!gui) return 0;
  for (const IntValue& value : kGeometryValues)
    this->*value.field = registry.getInt(gui, value.name, this->*value.field);
  for (const IntValue& value : kOptionValues) this->*value.field = registry.getInt(gui, value.name, this->*value.field);
  // The old name is the fallback argument, so it must stay alive until the call returns. The
  // result then belongs to this object and is released with delete[].
  char* name = registry.getString(programKey, kLanguageValue, languageName_);
  delete[] languageName_;
  languageName_ = name;
  return 1;
}

int HAppSettings::save(const char* programTitle) const {
  HRegistry registry;
  HRegistryKey* programKey = nullptr;
  HRegistryKey* gui = openGuiKey(registry, programTitle, &programKey);
  if (!gui) return 0;
  for (const IntValue& value : kGeometryValues) registry.setInt(gui, value.name, this->*value.field);
  registry.setString(programKey, kLanguageValue, languageName_);
  for (const IntValue& value : kOptionValues) registry.setInt(gui, value.name, this->*value.field);
  return 1;
}
