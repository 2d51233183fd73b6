/*
 * Checks helpers on C strings that join, cut, change case, trim, pad and search. Functions that
 * return a new heap text go through owned(), which frees the block and turns null into a visible
 * marker, so one comparison covers both outcomes. Functions that edit their argument go through
 * inPlace(), which gives them a writable copy.
 */
#include "foundation/text/heapStrings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "foundation/containers/HPtrArray.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/charClasses.h"

namespace {
// Takes ownership of a heap text and shows it, "(null)" for none.
std::string owned(char* text) {
  std::unique_ptr<char[]> holder(text);
  return text ? std::string(text) : "(null)";
}

// The operation's result need not be the start of the block, so it is duplicated for owned() to
// free while the copy is released through its own pointer.
std::string inPlace(char* (*operation)(char*), const char* text) {
  std::unique_ptr<char[]> copy(strDup(text));
  return owned(strDup(operation(copy.get())));
}
}  // namespace

TEST(HeapStrings, Concat) {
  EXPECT_EQ(owned(strConcat(nullptr, "abc")), "abc");
  EXPECT_EQ(owned(strConcat("abc", nullptr)), "abc");
  EXPECT_EQ(owned(strConcat("ab", "cd")), "abcd");
  EXPECT_EQ(owned(strConcat("", "")), "");
  EXPECT_EQ(owned(strConcat(nullptr, nullptr)), "(null)");
}

TEST(HeapStrings, JoinLinesSkipsNullElements) {
  HPtrArray<char> lines(HPtrArrayBase::kOwning);
  EXPECT_EQ(owned(joinLines(nullptr)), "(null)");
  EXPECT_EQ(owned(joinLines(&lines)), "(null)");
  lines.add(strDup("one"));
  lines.add(nullptr);
  lines.add(strDup(""));
  lines.add(strDup("two"));
  // The null element adds nothing, but the empty text still adds its line end: "one\n", "\n" and
  // "two\n".
  EXPECT_EQ(owned(joinLines(&lines)), "one\n\ntwo\n");
}

TEST(HeapStrings, SubstrCopy) {
  struct Case {
    const char* s;
    int start, n;
    const char* expected;
  };
  // A start past the end gives an empty text and a negative one counts as 0 without shortening the
  // count, so -2 with 2 gives "ab". A count of 0 or a null source gives null.
  const Case cases[] = {
      {"abcdef", 2, 3, "cde"}, {"abc", 5, 2, ""},       {"abc", 3, 2, ""},         {"abc", 1, 9, "bc"},
      {"abc", -2, 2, "ab"},    {"abc", 0, 0, "(null)"}, {nullptr, 0, 2, "(null)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(owned(substrCopy(c.s, c.start, c.n)), c.expected) << (c.s ? c.s : "(null)") << " " << c.start;
  // The whole block is zeroed, not only up to the copied characters.
  std::unique_ptr<char[]> block(substrCopy("ab", 0, 4));
  // Four characters and the terminator make five bytes, of which the last three must be zero.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(block[i], i < 2 ? "ab"[i] : '\0');
}

TEST(HeapStrings, CaseChangesTouchAsciiLettersOnly) {
  EXPECT_EQ(inPlace(strUpper, "abz-AZ_09 \xE0\xFF"), "ABZ-AZ_09 \xE0\xFF");
  EXPECT_EQ(inPlace(strLower, "ABZ-az_09 \xC0\xDF"), "abz-az_09 \xC0\xDF");
  EXPECT_EQ(strUpper(nullptr), nullptr);
  EXPECT_EQ(strLower(nullptr), nullptr);
  EXPECT_EQ(toUpperAscii('q'), 'Q');
  EXPECT_EQ(toUpperAscii('{'), '{');
  EXPECT_EQ(toUpperAscii('\xE0'), '\xE0');
}

TEST(HeapStrings, TrimAndPad) {
  EXPECT_EQ(inPlace(strTrim, "\t ab \r\n"), "ab");
  // A line feed is trimmed at the end of a text but not at its start.
  EXPECT_EQ(inPlace(strTrim, "\nab"), "\nab");
  EXPECT_EQ(inPlace(strTrim, " \t "), "");
  // padRight() works in place, so the buffer needs room for the width and the terminator, here 5 +
  // 1 of 8. A width below the present length changes nothing.
  char buffer[8] = "ab";
  EXPECT_EQ(padRight(buffer, 5), buffer);
  EXPECT_STREQ(buffer, "ab   ");
  EXPECT_STREQ(padRight(buffer, 3), "ab   ");
  EXPECT_EQ(padRight(nullptr, 3), nullptr);
}

TEST(HeapStrings, SearchAndTest) {
  EXPECT_TRUE(startsWith("abc", "ab"));
  EXPECT_TRUE(startsWith("abc", ""));
  EXPECT_FALSE(startsWith("ab", "abc"));
  EXPECT_FALSE(startsWith(nullptr, ""));
  EXPECT_FALSE(startsWith("abc", nullptr));

  EXPECT_EQ(strFind("abcabc", "ca"), 2);
  EXPECT_EQ(strFind("abc", ""), 0);
  EXPECT_EQ(strFind("abc", nullptr), 0);
  EXPECT_EQ(strFind("abc", "x"), -1);
  EXPECT_EQ(strFind(nullptr, "a"), -1);

  // The result is an index into the whole text, not a count of skipped characters: from 1, four
  // blanks lead to 5.
  EXPECT_EQ(skipSpaces("a \t\r\nb", 1), 5);
  EXPECT_EQ(skipSpaces("a  ", 1), 3);
  EXPECT_EQ(skipSpaces("ab", 0), 0);
}

TEST(HeapStrings, TextOrBuilderText) {
  HStringBuilder builder;
  builder.write("built");
  EXPECT_STREQ(textOrBuilderText("plain", &builder), "built");
  EXPECT_STREQ(textOrBuilderText("plain", nullptr), "plain");
  EXPECT_EQ(textOrBuilderText(nullptr, nullptr), nullptr);
}
