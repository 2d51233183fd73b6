/*
 * Checks the pair that writes a text in quotes and reads it back. Tab, newline, quote and
 * backslash are escaped, and null has a quoted form of its own, so it stays distinct from the
 * empty text; read into an HString, it leaves the string empty.
 */
#include "foundation/text/quoting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
std::string owned(char* text) {
  std::unique_ptr<char[]> holder(text);
  return text ? std::string(text) : "(null)";
}
}  // namespace

TEST(Quoting, QuoteEscapesFourCharacters) {
  EXPECT_EQ(owned(strQuote("a\tb")), "\"a\\tb\"");
  EXPECT_EQ(owned(strQuote("\n\"\\\r")), "\"\\n\\\"\\\\\r\"");
  EXPECT_EQ(owned(strQuote("")), "\"\"");
  EXPECT_EQ(owned(strQuote(nullptr)), "\"\\0\"");
}

TEST(Quoting, UnquoteReadsTheQuotedForm) {
  struct Case {
    const char* quoted;
    const char* expected;
  };
  // A \0 escape makes the whole result null, even between other characters. An unknown escape
  // yields its bare letter, so \r reads as r, and a text without an opening quote reads as empty.
  const Case cases[] = {
      {"\"a\\tb\"", "a\tb"},
      {" \t\r\n\"x\"", "x"},
      {"\"\\n\\\"\\\\\"", "\n\"\\"},
      {"\"\\0\"", "(null)"},
      {"\"ab\\0cd\"", "(null)"},
      {"\"\\q\\r\"", "qr"},
      {"\"open to the end", "open to the end"},
      {"\"stop\" here", "stop"},
      {"\"trailing\\", "trailing"},
      {"plain", ""},
      {"", ""},
      {nullptr, "(null)"},
  };
  for (const Case& c : cases) EXPECT_EQ(owned(strUnquote(c.quoted)), c.expected) << (c.quoted ? c.quoted : "(null)");
}

TEST(Quoting, RoundTripsEveryByte) {
  std::string all;
  // The bytes start at 1 because a zero would end the C string.
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  std::unique_ptr<char[]> quoted(strQuote(all.c_str()));
  EXPECT_EQ(owned(strUnquote(quoted.get())), all);
}

TEST(Quoting, IntoStrings) {
  HString s("old");
  EXPECT_TRUE(quoteToString(s, "a\"").equals("\"a\\\"\""));
  EXPECT_TRUE(unquoteToString(s, "\"a\\\"\"").equals("a\""));
  EXPECT_TRUE(unquoteToString(s, "\"\\0\"").isEmpty());
  EXPECT_TRUE(quoteToString(s, nullptr).equals("\"\\0\""));
}
