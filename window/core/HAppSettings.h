#pragma once

#include <cstdint>

#include "foundation/geometry/HColor.h"

class HMouseCursor;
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
  // The arrow every new window starts with, and the cursors over the
  // column and row borders of grids; null where there is no window system.
  HMouseCursor* defaultCursor() const { return defaultCursor_; }
  HMouseCursor* columnResizeCursor() const { return columnResizeCursor_; }
  HMouseCursor* rowResizeCursor() const { return rowResizeCursor_; }

  // What the geometry is before anything was stored.
  static constexpr std::int32_t kDefaultMainX = 10;
  static constexpr std::int32_t kDefaultMainY = 10;
  static constexpr std::int32_t kDefaultMainWidth = 750;
  static constexpr std::int32_t kDefaultMainHeight = 520;
  static constexpr std::int32_t kDefaultDocumentOffsetX = 20;
  static constexpr std::int32_t kDefaultDocumentOffsetY = 15;
  static constexpr std::int32_t kDefaultDocumentWidth = 500;
  static constexpr std::int32_t kDefaultDocumentHeight = 300;

  std::int32_t mainX = kDefaultMainX;
  std::int32_t mainY = kDefaultMainY;
  std::int32_t mainWidth = kDefaultMainWidth;
  std::int32_t mainHeight = kDefaultMainHeight;
  std::int32_t documentOffsetX = kDefaultDocumentOffsetX;
  std::int32_t documentOffsetY = kDefaultDocumentOffsetY;
  std::int32_t documentWidth = kDefaultDocumentWidth;
  std::int32_t documentHeight = kDefaultDocumentHeight;
  std::int32_t trayMinimize = 0;
  std::int32_t panelMaximized = 0;
  std::int32_t autostart = 0;
  // Where the last document window went; the document windows advance it.
  std::int32_t lastDocumentX = -kDefaultDocumentOffsetX;
  std::int32_t lastDocumentY = -kDefaultDocumentOffsetY;

 private:
  // The gui key under the program key, both opened (made) through the
  // registry; null when either cannot be.
  static HRegistryKey* openGuiKey(HRegistry& registry, const char* programTitle, HRegistryKey** programKey);
  // The platform's colours and cursors; where there is no window system,
  // no colours and no cursors.
  void setUpPlatform();
  void tearDownPlatform();

  HColor colours_[kSystemColourCount];
  HMouseCursor* defaultCursor_ = nullptr;
  HMouseCursor* columnResizeCursor_ = nullptr;
  HMouseCursor* rowResizeCursor_ = nullptr;
  char* languageName_;
};
