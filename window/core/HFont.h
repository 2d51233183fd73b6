#pragma once

#include <windows.h>

#include <cstdint>

#include "window/core/HFontSpec.h"

// One GDI font of the font cache, in the Cyrillic character set so that
// Windows-1251 texts show as Russian whatever the system's code page.
class HFont {
 public:
  static constexpr int kCyrillicCharset = RUSSIAN_CHARSET;

  // Creates the GDI font when the font description names a face: pixelHeight is the
  // character height. A failed creation leaves a null handle.
  HFont(const HFontSpec& spec, int pixelHeight);
  // Deletes the GDI font when it owns it.
  ~HFont();
  HFont(const HFont&) = delete;
  HFont& operator=(const HFont&) = delete;

  HFONT handle() const { return handle_; }
  bool ownsHandle() const { return (owned_ & kOwned) != 0; }
  int pixelHeight() const { return pixelHeight_; }
  const HFontSpec& spec() const { return spec_; }
  // Replaces the handle, deleting an owned one first; a stock font is
  // stored with owned false so that it is never deleted.
  void setHandle(HFONT handle, bool owned);

 private:
  static constexpr std::uint32_t kOwned = 1;

  HFONT handle_;
  std::uint32_t owned_;
  std::int32_t pixelHeight_;
  HFontSpec spec_;
};
