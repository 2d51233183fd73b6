#include "foundation/text/HWideText.h"

#include <gtest/gtest.h>

#include <string>

// Narrow literals are compiled into Windows-1251 and wide ones into the
// characters themselves, so the two spellings of a text must meet.
TEST(HWideText, RussianTextsBecomeTheirLettersAndComeBack) {
  struct Case {
    const char* narrow;
    const wchar_t* wide;
  };
  const Case cases[] = {
      {"Установка Morvanta - Шаг 1 из 2", L"Установка Morvanta - Шаг 1 из 2"},
      {"Программы", L"Программы"},
      {"Ёлка, ёж, «№ 5» — €", L"Ёлка, ёж, «№ 5» — €"},
      {"", L""},
  };
  for (const Case& c : cases) {
    HWideText wide(c.narrow);
    EXPECT_EQ(std::wstring(wide.text()), std::wstring(c.wide)) << c.narrow;
    EXPECT_EQ(wide.length(), static_cast<int>(std::wstring(c.wide).size()));
    EXPECT_STREQ(HWideText::narrow(c.wide).text(), c.narrow);
  }
}

TEST(HWideText, EveryByteGoesThereAndBack) {
  for (int b = 1; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    const wchar_t unit = HWideText::wideOf(byte);
    EXPECT_EQ(HWideText::narrowOf(static_cast<unsigned>(unit)), b) << std::hex << b;
    if (b < 0x80) {
      EXPECT_EQ(unit, static_cast<wchar_t>(b));
    }
  }
  // A character the code page lacks, and the replacement the system's
  // conversion would write for a byte without one.
  EXPECT_EQ(HWideText::narrowOf(0x4E2D), -1);
  EXPECT_EQ(HWideText::narrowOf(0xFFFD), -1);
  EXPECT_STREQ(HWideText::narrow(L"a\x4E2Dz").text(), "a?z");
}

TEST(HWideText, NullAndCountedTexts) {
  EXPECT_EQ(HWideText(nullptr).text(), nullptr);
  EXPECT_EQ(HWideText(nullptr).length(), 0);
  EXPECT_EQ(HWideText::narrow(nullptr).text(), nullptr);
  EXPECT_EQ(std::wstring(HWideText("Шагом", 3).text()), L"Шаг");
  EXPECT_STREQ(HWideText::narrow(L"Шагом", 3).text(), "Шаг");
}
