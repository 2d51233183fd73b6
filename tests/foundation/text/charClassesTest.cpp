/*
 * Checks the character class tests against plain range comparisons for all 256 byte values, and
 * the digit conversions against each other for the values 0 to 35.
 */
#include "foundation/text/charClasses.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CharClasses, ClassesOfEveryByte) {
  for (int c = 0; c < 256; ++c) {
    char ch = static_cast<char>(c);
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool digit = c >= '0' && c <= '9';
    EXPECT_EQ(isSpace(ch), c == 9 || c == 10 || c == 13 || c == 32) << c;
    EXPECT_EQ(isDigit(ch), digit) << c;
    EXPECT_EQ(isIdentStart(ch), letter || c == '_') << c;
    // strchr also finds the terminating zero of its string, so byte 0 has to be ruled out first.
    EXPECT_EQ(isHexDigit(ch), digit || (c != 0 && std::strchr("ABCDEFabcdef", c) != nullptr)) << c;
    EXPECT_EQ(digitValue(ch) >= 0, letter || digit) << c;
  }
}

TEST(CharClasses, DigitValuesAndCharacters) {
  for (int v = 0; v < 36; ++v) {
    EXPECT_EQ(digitValue(digitChar(v)), v);
    if (v >= 10) {
      EXPECT_EQ(digitValue(static_cast<char>('a' + v - 10)), v);
    }
  }
  EXPECT_EQ(digitChar(36), '\0');
  EXPECT_EQ(digitChar(-1), '\0');
}
