/*
 * Converts between Windows-1251 bytes and 16-bit code units, by arithmetic for ASCII and the main
 * letter block and by one table for the bytes between. The constructor sends each byte through
 * wideOf; narrow goes back through narrowOf, which searches the same table, so both directions
 * share one mapping.
 */
#include "foundation/text/HWideText.h"

#include <cstdint>

namespace {
// The characters of the bytes 0x80..0xBF; 0xC0..0xFF are the 64 letters
// from U+0410 on, and the lower half is ASCII. 0x98 has no character and
// stands for itself, as the system's own conversion has it.
constexpr std::uint16_t kUpperControls[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
constexpr unsigned kFirstLetterByte = 0xC0;
constexpr unsigned kFirstLetter = 0x0410;
constexpr unsigned kLetterCount = 64;
constexpr unsigned kUpperHalf = 0x80;
}  // namespace

// The terminating zero is stored even for null, so buffer() has a unit to point at and length()
// gives 0; only null_ makes text() return null.
HWideText::HWideText(const char* text, int length) : null_(text == nullptr) {
  if (text && length < 0) {
    length = 0;
    while (text[length]) ++length;
  }
  const int count = text ? length : 0;
  units_.reserve(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i < count; ++i) units_.push_back(wideOf(text[i]));
  units_.push_back(0);
}

// The cast to unsigned char matters where char is signed. Byte 0xC1 gives 0x0410 + 1 = 0x0411.
wchar_t HWideText::wideOf(char byte) {
  const unsigned b = static_cast<unsigned char>(byte);
  if (b < kUpperHalf) return static_cast<wchar_t>(b);
  if (b >= kFirstLetterByte) return static_cast<wchar_t>(kFirstLetter + (b - kFirstLetterByte));
  return static_cast<wchar_t>(kUpperControls[b - kUpperHalf]);
}

int HWideText::narrowOf(unsigned code) {
  if (code < kUpperHalf) return static_cast<int>(code);
  if (code >= kFirstLetter && code < kFirstLetter + kLetterCount)
    return static_cast<int>(kFirstLetterByte + (code - kFirstLetter));
  // The index found is the distance from 0x80: 0x20AC stands at index 8 and gives 0x88.
  for (unsigned i = 0; i < kFirstLetterByte - kUpperHalf; ++i)
    if (kUpperControls[i] == code) return static_cast<int>(kUpperHalf + i);
  return -1;
}

HString HWideText::narrow(const wchar_t* text, int length) {
  if (!text) return HString();
  if (length < 0) {
    length = 0;
    while (text[length]) ++length;
  }
  std::vector<char> bytes;
  bytes.reserve(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) {
    const int byte = narrowOf(static_cast<unsigned>(text[i]) & 0xFFFFu);
    bytes.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  // An empty vector may have null data; passing "" instead keeps an empty text from becoming a
  // null string.
  return HString(bytes.data() ? bytes.data() : "", length);
}
