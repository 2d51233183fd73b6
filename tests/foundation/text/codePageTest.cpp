#include <gtest/gtest.h>

#include <cstring>

// Russian texts are written in UTF-8 in the source and must reach the program
// as Windows-1251 bytes.
TEST(CodePage, RussianLiteralsAreWindows1251) {
  const char* text = "Привет, Ёё";
  const unsigned char expected[] = {0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2, ',', ' ', 0xA8, 0xB8, 0};
  ASSERT_EQ(std::strlen(text), sizeof expected - 1);
  EXPECT_EQ(std::memcmp(text, expected, sizeof expected), 0);
}
