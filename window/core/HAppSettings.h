#pragma once

#include <cstdint>

#include "foundation/geometry/HColor.h"

class HRegistry;
class HRegistryKey;

// The user's settings of the application: window geometry, the tray,
// panel and autostart options, and the interface language's name. They
// live under HKEY_CURRENT_USER in "software\<maker>\<program title>": the
// language there, everything else in its subkey "gui".
class HAppSettings {
 public:
  // The system colours the framework paints with, read at construction.
  enum SystemColour {
    kWindow,
    kWindowText,
    kHighlight,
    kHighlightText,
    kGreyText,
    kButtonText,
    kButtonFace,
    kButtonShadow,
    kButtonHighlight,
    kSystemColourCount
  };

  HAppSettings();
  virtual ~HAppSettings();
  HAppSettings(const HAppSettings&) = delete;
  HAppSettings& operator=(const HAppSettings&) = delete;

  // Reads every stored value, keeping the current one where none is
  // stored. Opening the keys creates any that are missing. 0 when "gui"
  // cannot be opened: then nothing is read, not even the language.
  int load(const char* programTitle);
  // Writes every stored value; 0, writing nothing, when "gui" cannot be
  // opened.
  int save(const char* programTitle) const;

  const char* languageName() const { return languageName_; }
  // Copies the name; null keeps "ENGLISH".
  void setLanguageName(const char* name);
  const HColor& colour(SystemColour which) const { return colours_[which]; }

  std::int32_t mainX = 10;
  std::int32_t mainY = 10;
  std::int32_t mainWidth = 750;
  std::int32_t mainHeight = 520;
  std::int32_t documentOffsetX = 20;
  std::int32_t documentOffsetY = 15;
  std::int32_t documentWidth = 500;
  std::int32_t documentHeight = 300;
  std::int32_t trayMinimize = 0;
  std::int32_t panelMaximized = 0;
  std::int32_t autostart = 0;
  // Where the last document window went; the document windows advance it.
  std::int32_t lastDocumentX = -20;
  std::int32_t lastDocumentY = -15;

 private:
  // The gui key under the program key, both opened (made) through the
  // registry; null when either cannot be.
  static HRegistryKey* openGuiKey(HRegistry& registry, const char* programTitle, HRegistryKey** programKey);
  // The platform's colours; where there is no window system, none.
  void readSystemColours();

  HColor colours_[kSystemColourCount];
  char* languageName_;
};
