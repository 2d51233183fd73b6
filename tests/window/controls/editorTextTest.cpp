/*
 * Checks the text rules behind the edit fields: which characters an integer field accepts, what
 * survives a paste, and how numbers are written. The functions return arrays that the caller must
 * free, which take() does while copying.
 */
#include "window/controls/editorText.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string take(char* text) {
  // "(null)" keeps a null result apart from an empty text.
  std::string out = text ? text : "(null)";
  delete[] text;
  return out;
}
}  // namespace

TEST(EditorText, IntegerEditorTakesDigitsMinusBackspaceAndClipboardKeys) {
  struct Case {
    int character;
    bool accepted;
  };
  // 3, 22 and 24 are the codes of Ctrl+C, Ctrl+V and Ctrl+X. '/' and ':' stand directly before '0'
  // and after '9', so they catch a range that is one too wide.
  const Case cases[] = {{'0', true}, {'9', true},  {'-', true},  {8, true},    {3, true},    {22, true},
                        {24, true},  {'+', false}, {'a', false}, {'A', false}, {' ', false}, {'.', false},
                        {13, false}, {27, false},  {'/', false}, {':', false}, {0xB9, false}};
  for (const Case& c : cases) EXPECT_EQ(integerEditorAccepts(c.character), c.accepted) << c.character;
}

TEST(EditorText, PastedTextKeepsWhatTypingWouldKeep) {
  auto integer = [](int c) { return integerEditorAccepts(c); };
  auto everything = [](int) { return true; };
  // The backspace goes although the integer rule accepts it as a key: the filter drops control
  // characters itself, except CR, LF and tab.
  EXPECT_EQ(take(filterPastedText("-12a3 4\b", integer)), "-1234");
  EXPECT_EQ(take(filterPastedText("x\r\ny\tz\x01", everything)), "x\r\ny\tz");
  EXPECT_EQ(take(filterPastedText("abc", integer)), "");
  EXPECT_EQ(take(filterPastedText(nullptr, everything)), "(null)");
}

TEST(EditorText, IntegerFieldTexts) {
  struct Case {
    int value;
    int radix;
    const char* text;
  };
  // Zero gives no text in radix 10, but "0" in radix 16.
  const Case cases[] = {{0, 10, "(null)"}, {0, 16, "0"}, {-42, 10, "-42"}, {255, 16, "FF"}, {7, 2, "111"}};
  for (const Case& c : cases) EXPECT_EQ(take(integerFieldText(c.value, c.radix)), c.text) << c.value;
}

TEST(EditorText, NumberFieldTexts) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // 2.5 is exactly halfway and goes to the even 2. Zero is written out here, unlike in a decimal
  // integer field.
  const Case cases[] = {{3.14159, 2, "3.14"}, {2.5, 0, "2"}, {3.75, 0, "4"}, {-1.5, 1, "-1.5"}, {0.0, 3, "0.000"}};
  for (const Case& c : cases) EXPECT_EQ(take(numberFieldText(c.value, c.decimals)), c.text) << c.value;
}
