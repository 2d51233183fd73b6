#include <gtest/gtest.h>
#include <iconv.h>

#include "foundation/text/HCodePage.h"

namespace {
// The byte the C library's converter gives for one byte, or -1 when it has
// no mapping.
int iconvByte(const char* to, const char* from, unsigned char byte) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return -2;
  char in = static_cast<char>(byte), out[8] = {};
  char* inPtr = &in;
  char* outPtr = out;
  std::size_t inLeft = 1, outLeft = sizeof out;
  std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1) || outLeft != sizeof out - 1) return -1;
  return static_cast<unsigned char>(out[0]);
}

// The Windows-1251 byte of a character code by the C library, or -1.
int iconvCp1251(unsigned code) {
  iconv_t cd = iconv_open("CP1251", "UTF-16LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return -2;
  char in[2] = {static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)}, out[8] = {};
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = 2, outLeft = sizeof out;
  std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1) || outLeft != sizeof out - 1) return -1;
  return static_cast<unsigned char>(out[0]);
}

bool isKoi8Letter(int b) { return b >= 0xC0 || b == 0xA3 || b == 0xB3; }
bool isCp1251RussianLetter(int b) { return b >= 0xC0 || b == 0xA8 || b == 0xB8; }
}  // namespace

// Every letter follows the published mapping; every other byte stays.
TEST(HCodePage, Koi8TableAgreesWithIconv) {
  const unsigned char* table = findCodePage(codePages(), "KOI-8R")->table();
  for (int b = 0; b < 256; ++b) {
    int expected = isKoi8Letter(b) ? iconvByte("CP1251", "KOI8-R", static_cast<unsigned char>(b)) : b;
    EXPECT_EQ(table[b], expected) << std::hex << b;
  }
}

TEST(HCodePage, ToKoi8AgreesWithIconv) {
  for (int b = 1; b < 256; ++b) {
    char text[2] = {static_cast<char>(b), 0};
    int expected = isCp1251RussianLetter(b) ? iconvByte("KOI8-R", "CP1251", static_cast<unsigned char>(b)) : b;
    EXPECT_EQ(static_cast<unsigned char>(*toKoi8(text)), expected) << std::hex << b;
  }
}

// The Russian letters and ASCII convert as the C library converts them; the
// other Cyrillic letters of the block become blanks.
TEST(HCodePage, UnicodeToCp1251AgreesWithIconv) {
  for (unsigned code = 0; code < 0x80; ++code)
    EXPECT_EQ(static_cast<unsigned char>(unicodeToCp1251(code)), iconvCp1251(code)) << std::hex << code;
  for (unsigned code = 0x400; code <= 0x4FF; ++code) {
    int byte = iconvCp1251(code);
    int expected = byte >= 0 && isCp1251RussianLetter(byte) ? byte : ' ';
    EXPECT_EQ(static_cast<unsigned char>(unicodeToCp1251(code)), expected) << std::hex << code;
  }
}
