#pragma once

#include <cstdint>

class HString;

// A colour in hue (degrees), saturation (0..1) and value (0..1).
struct HHsv {
  double hue = 0;
  double saturation = 0;
  double value = 0;

  // "%.0f %.2f %.2f"; sets out and returns it.
  HString& toText(HString& out) const;
};

// The library's colour: blue, green, red and a flag, four bytes in that
// order (a pixel of a 32-bit device-independent bitmap). A flagged colour is
// no colour at all: it converts to the Windows value 0 and paints nothing.
class HColor {
 public:
  static constexpr std::uint8_t kColor = 0;
  static constexpr std::uint8_t kNoColor = 1;
  // Made by the default constructor and not yet set.
  static constexpr std::uint8_t kNotSet = 2;

  constexpr HColor() : blue(0), green(0), red(0), flag(kNotSet) {}
  constexpr HColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) : blue(b), green(g), red(r), flag(kColor) {}
  // Black with the given flag: HColor(kNoColor) is the absent colour.
  explicit constexpr HColor(std::uint8_t flagValue) : blue(0), green(0), red(0), flag(flagValue) {}
  constexpr HColor(const HColor& other) = default;
  HColor& operator=(const HColor& other) = default;

  // The Windows colour value red | green << 8 | blue << 16; 0 when flagged.
  std::uint32_t colorRef() const;
  static HColor fromColorRef(std::uint32_t value);

  // The flags must be equal; two flagged colours are then equal whatever
  // their channels.
  bool equals(const HColor& other) const;
  // Sum of the channel differences within tolerance; flags as for equals.
  bool isNear(const HColor& other, int tolerance) const;

  // "red green blue"; sets out and returns it.
  HString& toText(HString& out) const;

  // A flagged colour gives (0, 0, 0). Sets out and returns it.
  HHsv& toHsv(HHsv& out) const;
  // Any hue is taken modulo 360 degrees; channels are clamped to 0..255.
  static HColor fromHsv(double hue, double saturation, double value);

  // Each channel divided by factor, flag kept. Factors below 1 would
  // brighten or negate the channels, so they leave the colour as it is.
  HColor darker(int factor) const;
  // Each channel c becomes 255 - (255 - c) / factor; flag 0. Factors below 1
  // leave the channels as they are.
  HColor lighter(int factor) const;
  // Each channel c becomes 255 - c; flag 0.
  HColor inverted() const;
  // The integer average of the channels in all three; flag 0.
  HColor grey() const;

  std::uint8_t blue;
  std::uint8_t green;
  std::uint8_t red;
  std::uint8_t flag;
};

inline constexpr HColor colorNone{HColor::kNoColor};
inline constexpr HColor colorBlack{0, 0, 0};
inline constexpr HColor colorWhite{255, 255, 255};
inline constexpr HColor colorRed{255, 0, 0};
inline constexpr HColor colorGrey{127, 127, 127};
inline constexpr HColor colorGreen{0, 255, 0};
inline constexpr HColor colorTeal{0, 127, 127};
inline constexpr HColor colorOrange{255, 127, 0};
inline constexpr HColor colorNavy{0, 0, 127};
inline constexpr HColor colorBlue{0, 0, 255};
