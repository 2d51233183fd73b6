/*
 * Converts colours between channels, packed values, hue-saturation-value and text, compares them
 * and derives lighter, darker, inverted and grey ones. A flag tells real colours from other
 * states; the channels matter to comparison, packing and toHsv only when it is kColor. Channel
 * arithmetic runs in int or double and is narrowed to eight bits at the end.
 */
#include "foundation/geometry/HColor.h"

#include <cmath>
#include <cstdlib>

#include "foundation/text/HString.h"
#include "foundation/text/HStringBuilder.h"

namespace {
constexpr double kFullChannel = 255.0;
constexpr double kFullCircle = 360.0;
constexpr double kDegreesPerSector = 60.0;

// Truncated and clamped; NaN (from a NaN saturation or value) gives 0.
std::uint8_t toChannel(double c) {
  // Written as a negated test because every ordered comparison with NaN is false; converting NaN
  // to an integer would be undefined.
  if (!(c > 0)) return 0;
  if (c >= kFullChannel) return 255;
  return static_cast<std::uint8_t>(c);
}
}  // namespace

HString& HHsv::toText(HString& out) const {
  HStringBuilder builder;
  out = formatString(builder, "%.0f %.2f %.2f", hue, saturation, value).toString();
  return out;
}

std::uint32_t HColor::colorRef() const {
  if (flag != kColor) return 0;
  // Red sits in the lowest byte: channels 1, 2, 3 pack to 0x030201.
  return std::uint32_t{red} | std::uint32_t{green} << 8 | std::uint32_t{blue} << 16;
}

HColor HColor::fromColorRef(std::uint32_t value) {
  // The casts keep the low eight bits of each shift, so the top byte of the value is ignored.
  return HColor(static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value >> 16));
}

bool HColor::equals(const HColor& other) const {
  if (flag != other.flag) return false;
  // Two non-colours with the same flag are equal whatever their channels hold.
  return flag != kColor || (red == other.red && green == other.green && blue == other.blue);
}

bool HColor::isNear(const HColor& other, int tolerance) const {
  if (flag != other.flag) return false;
  if (flag != kColor) return true;
  // The sum of the channel differences: (10,10,10) and (13,8,10) are 5 apart.
  int distance = std::abs(red - other.red) + std::abs(green - other.green) + std::abs(blue - other.blue);
  return distance <= tolerance;
}

HString& HColor::toText(HString& out) const {
  HStringBuilder builder;
  out = formatString(builder, "%d %d %d", red, green, blue).toString();
  return out;
}

HHsv& HColor::toHsv(HHsv& out) const {
  out = HHsv();
  if (flag != kColor) return out;
  int high = red > green ? red : green;
  if (blue > high) high = blue;
  int low = red < green ? red : green;
  if (blue < low) low = blue;
  out.value = high / kFullChannel;
  out.saturation = high == 0 ? 0.0 : static_cast<double>(high - low) / high;
  // Equal channels have no hue, which stays at its default; returning here also keeps delta from
  // being 0 in the divisions below.
  if (out.saturation == 0) return out;
  double delta = high - low;
  double h;
  if (red == high)
    h = (green - blue) / delta;
  else if (blue == high)
    h = (red - green) / delta + 4;
  else
    h = (blue - red) / delta + 2;
  out.hue = h * kDegreesPerSector;
  // Only the red branch can go negative: (255,0,128) gives about -30, which becomes about 330.
  if (out.hue < 0) out.hue += kFullCircle;
  return out;
}

HColor HColor::fromHsv(double hue, double saturation, double value) {
  double full = value * kFullChannel;
  // Without saturation the hue has no effect, so all channels take the full level.
  if (saturation == 0) return HColor(toChannel(full), toChannel(full), toChannel(full));
  // Any hue names a sector 0..5: 360 is 0 again, and so are hues that no
  // arithmetic can place.
  double h = std::isfinite(hue) ? std::fmod(hue, kFullCircle) : 0.0;
  if (h < 0) h += kFullCircle;
  // Left at 360, the sector would be 6 and fall into the default case, giving magenta instead of
  // red at full saturation.
  if (h >= kFullCircle) h = 0;  // a tiny negative hue rounds up to 360
  double x = h / kDegreesPerSector;
  int sector = static_cast<int>(std::floor(x));
  double f = x - sector;
  double p = full * (1 - saturation);
  double q = full * (1 - saturation * f);
  double t = full * (1 - saturation * (1 - f));
  // In each sector one channel is full, one is at the floor p, and one falls (q) or rises (t). Hue
  // 90 at full saturation and value is sector 1 with f = 0.5, giving (127, 255, 0).
  switch (sector) {
    case 0: return HColor(toChannel(full), toChannel(t), toChannel(p));
    case 1: return HColor(toChannel(q), toChannel(full), toChannel(p));
    case 2: return HColor(toChannel(p), toChannel(full), toChannel(t));
    case 3: return HColor(toChannel(p), toChannel(q), toChannel(full));
    case 4: return HColor(toChannel(t), toChannel(p), toChannel(full));
    default: return HColor(toChannel(full), toChannel(p), toChannel(q));
  }
}

HColor HColor::darker(int factor) const {
  // Keeps zero and negative factors away from the divisions.
  if (factor < 1) return *this;
  HColor result(static_cast<std::uint8_t>(red / factor), static_cast<std::uint8_t>(green / factor),
                static_cast<std::uint8_t>(blue / factor));
  // Carries the state over, so darkening a non-colour does not turn it into a colour.
  result.flag = flag;
  return result;
}

// Divides the distance to white instead of the channel: with factor 2, 100 becomes 155, then 77,
// then 178.
HColor HColor::lighter(int factor) const { return inverted().darker(factor).inverted(); }

HColor HColor::inverted() const {
  return HColor(static_cast<std::uint8_t>(255 - red), static_cast<std::uint8_t>(255 - green),
                static_cast<std::uint8_t>(255 - blue));
}

HColor HColor::grey() const {
  // The channels are added as int, so the sum cannot wrap at eight bits; the average rounds down.
  std::uint8_t average = static_cast<std::uint8_t>((red + green + blue) / 3);
  return HColor(average, average, average);
}
