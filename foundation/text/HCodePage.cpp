/*
 * Translates Cyrillic text one byte at a time through 256-entry tables computed at compile time.
 * Each table starts as the identity and has only its letters replaced, so a byte without a rule
 * passes unchanged. The code pages in the shared list point into these tables, while toKoi8 uses
 * the inverse table directly. The remaining functions map single Unicode characters and recognise
 * DOS text by its byte values.
 */
#include "foundation/text/HCodePage.h"

#include <array>
#include <cstring>
#include <memory>

#include "foundation/text/heapStrings.h"

namespace {
using Table = std::array<unsigned char, 256>;

constexpr Table identityTable() {
  Table table{};
  for (unsigned c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  return table;
}

// The Windows-1251 letters in the order of the KOI8-R codes 0xC0..0xFF (the
// narrow literal reaches the program in Windows-1251).
constexpr char kKoi8Letters[] =
    "юабцдефгхийклмнопярстужвьызшэщчъ"
    "ЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ";
// 64 one-byte letters and the closing zero. In UTF-8 each letter would take two bytes, giving 129,
// and the tables would be filled with halves of letters.
static_assert(sizeof kKoi8Letters == 64 + 1, "the source must be compiled to Windows-1251");

constexpr unsigned char kKoi8SmallYo = 0xA3;
constexpr unsigned char kKoi8CapitalYo = 0xB3;
constexpr unsigned char kCp1251SmallYo = 0xB8;
constexpr unsigned char kCp1251CapitalYo = 0xA8;

// The box-drawing characters and symbols of 0x80..0xBF have no place in
// Windows-1251 and pass unchanged; only the letters are translated.
constexpr Table koi8Table() {
  Table table = identityTable();
  // The first letter, small yu, makes entry 0xC0 hold 0xFE, its Windows-1251 code; the inverse
  // table holds 0xC0 at 0xFE.
  for (unsigned i = 0; i < 64; ++i) table[0xC0 + i] = static_cast<unsigned char>(kKoi8Letters[i]);
  // Yo lies outside the 64 letters in both code pages, so it is set by hand.
  table[kKoi8SmallYo] = kCp1251SmallYo;
  table[kKoi8CapitalYo] = kCp1251CapitalYo;
  return table;
}

// The inverse of the letters of koi8Table.
constexpr Table toKoi8Table() {
  Table table = identityTable();
  for (unsigned i = 0; i < 64; ++i)
    table[static_cast<unsigned char>(kKoi8Letters[i])] = static_cast<unsigned char>(0xC0 + i);
  table[kCp1251SmallYo] = kKoi8SmallYo;
  table[kCp1251CapitalYo] = kKoi8CapitalYo;
  return table;
}

constexpr Table kWindows1251 = identityTable();
constexpr Table kKoi8R = koi8Table();
constexpr Table kToKoi8 = toKoi8Table();

constexpr unsigned kUnicodeCapitalYo = 0x401;
constexpr unsigned kUnicodeCapitalA = 0x410;
constexpr unsigned kUnicodeSmallYa = 0x44F;
constexpr unsigned kUnicodeSmallYo = 0x451;
constexpr unsigned char kCp1251CapitalA = 0xC0;
constexpr char kNoMapping = ' ';

// Holds the DOS capitals and the small letters up to pe. The other small letters start at 0xE0,
// where Windows-1251 has small letters too, so they would prove nothing.
constexpr unsigned char kDosLetterFirst = 0x80;
constexpr unsigned char kDosLetterLast = 0xAF;
constexpr int kDosShare = 20;  // one character in this many
}  // namespace

HCodePage::HCodePage(const char* name, const unsigned char* table) : name_(strDup(name)), table_(table) {}

HCodePage::~HCodePage() { delete[] name_; }

HPtrArray<HCodePage>& codePages() {
  // The list is held by a pointer and not deleted, so it can still be used while other static
  // objects are being destroyed.
  static HPtrArray<HCodePage>* list = [] {
    auto* pages = new HPtrArray<HCodePage>(HPtrArrayBase::kOwning, 10, 10);
    pages->add(new HCodePage("Windows 1251", kWindows1251.data()));
    pages->add(new HCodePage("KOI-8R", kKoi8R.data()));
    return pages;
  }();
  return *list;
}

HCodePage* findCodePage(const HPtrArray<HCodePage>& list, const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < list.count(); ++i)
    if (std::strcmp(list.at(i)->name(), name) == 0) return list.at(i);
  return nullptr;
}

char unicodeToCp1251(unsigned code) {
  if (code < 256) return static_cast<char>(code);
  // Both alphabets run in the same order without gaps, so the distance carries over: U+0416 is 6
  // past U+0410 and gives 0xC6.
  if (code >= kUnicodeCapitalA && code <= kUnicodeSmallYa)
    return static_cast<char>(kCp1251CapitalA + (code - kUnicodeCapitalA));
  if (code == kUnicodeCapitalYo) return static_cast<char>(kCp1251CapitalYo);
  if (code == kUnicodeSmallYo) return static_cast<char>(kCp1251SmallYo);
  return kNoMapping;
}

bool looksLikeDosText(const char* text) {
  if (!text) return false;
  long long total = 0, dos = 0;
  for (const char* p = text; *p; ++p, ++total) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c >= kDosLetterFirst && c <= kDosLetterLast) ++dos;
  }
  // Multiplying avoids a rounded division. Of 20 characters, one DOS letter gives 20 > 20, false,
  // and two give 40 > 20, true. An empty text gives 0 > 0, false.
  return dos * kDosShare > total;
}

char* toKoi8(char* text) {
  if (!text) return nullptr;
  // The cast to unsigned char keeps codes from 0x80 up from becoming negative indexes where char
  // is signed. No other byte maps to zero, so the length stays the same.
  for (char* p = text; *p; ++p) *p = static_cast<char>(kToKoi8[static_cast<unsigned char>(*p)]);
  return text;
}
