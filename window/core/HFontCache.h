#pragma once

#include "foundation/containers/HPtrArray.h"

class HCanvas;
class HFont;
class HFontSpec;

// The application's shared fonts, one per (pixel height, face, bold), kept
// until the cache goes. The first cache made is the current one (the
// application's); without one a process-wide cache that is never freed
// serves, so fonts handed out stay valid.
class HFontCache {
 public:
  HFontCache();
  // Deletes the default font, then every cached font.
  ~HFontCache();
  HFontCache(const HFontCache&) = delete;
  HFontCache& operator=(const HFontCache&) = delete;

  static HFontCache& current();

  // The font for the description at the canvas's vertical resolution (the screen's
  // without a canvas), made and added when missing; a spec without a face
  // gives the default GUI font.
  HFont* font(const HFontSpec& spec, HCanvas* canvas);
  // The stock GUI font, wrapped on first use and never deleted.
  HFont* defaultFont();

  // In creation order.
  const HPtrArray<HFont>& fonts() const { return fonts_; }

 private:
  struct Unregistered {};
  explicit HFontCache(Unregistered);

  HPtrArray<HFont> fonts_;
  HFont* defaultFont_;
};

// The current cache's font for the description, or for a face and size, not bold.
HFont* fontCache(const HFontSpec& spec, HCanvas* canvas);
HFont* fontCache(const char* faceName, int size, HCanvas* canvas);
// The current cache's default GUI font.
HFont* defaultGuiFont();
