#include "foundation/text/HLanguage.h"

#include <array>
#include <cstring>

#include "foundation/text/heapStrings.h"

namespace {
using CollationTable = std::array<HCollationEntry, 256>;

// Each of the letters from upperFirst on and the character 32 above it
// are the two cases of one letter; every other character maps to itself.
constexpr CollationTable foldingTable(unsigned upperFirst, unsigned letters) {
  CollationTable table{};
  for (unsigned c = 0; c < 256; ++c) table[c] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c)};
  for (unsigned c = upperFirst; c < upperFirst + letters; ++c) {
    table[c].lower = static_cast<unsigned char>(c + 32);
    table[c + 32].sortKey = static_cast<unsigned char>(c);
  }
  return table;
}

// Latin letters only; Cyrillic letters keep their codes.
constexpr CollationTable kEnglish = foldingTable('A', 26);
// The Cyrillic letters of Windows-1251 (capital A at 0xC0 to small ya at
// 0xFF); Latin letters keep their codes, and so do the yo letters at 0xA8
// and 0xB8, which lie outside the block.
constexpr CollationTable kRussian = foldingTable(0xC0, 32);

HLanguage* currentLanguageSlot = nullptr;
}  // namespace

HLanguage::HLanguage(const char* name, const HCollationEntry* table) : table_(table), name_(strDup(name)) {}

HLanguage::~HLanguage() { delete[] name_; }

int HLanguage::compare(const char* a, const char* b) const {
  if (!a) a = "";
  if (!b) b = "";
  int i = 0;
  while (a[i] != '\0' && b[i] != '\0' && sortKey(a[i]) == sortKey(b[i])) ++i;
  if (a[i] == '\0' && b[i] == '\0') return 0;
  if (a[i] == '\0') return -1;
  if (b[i] == '\0') return 1;
  return sortKey(a[i]) > sortKey(b[i]) ? 1 : -1;
}

HPtrArray<HLanguage>& languageList() {
  static HPtrArray<HLanguage>* list = [] {
    auto* languages = new HPtrArray<HLanguage>(HPtrArrayBase::kOwning, 10, 10);
    languages->add(new HLanguage("ENGLISH", kEnglish.data()));
    languages->add(new HLanguage("RUSSIAN", kRussian.data()));
    return languages;
  }();
  return *list;
}

HLanguage* findLanguage(const char* name) {
  HPtrArray<HLanguage>& list = languageList();
  if (!name) return nullptr;
  for (int i = 0; i < list.count(); ++i)
    if (std::strcmp(list.at(i)->name(), name) == 0) return list.at(i);
  return nullptr;
}

HLanguage* currentLanguage() { return currentLanguageSlot; }

void setCurrentLanguage(HLanguage* language) { currentLanguageSlot = language; }
