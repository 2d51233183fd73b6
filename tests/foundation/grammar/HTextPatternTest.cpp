#include "foundation/grammar/HTextPattern.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/containers/HByteBuffer.h"
#include "foundation/containers/HValueArray.h"
#include "foundation/grammar/HProductionList.h"
#include "foundation/grammar/HTextGrammar.h"
#include "foundation/io/HStringReader.h"
#include "foundation/process/HBackgroundProcess.h"

namespace {

std::string found(HTextPattern& pattern, const char* text, int group = 0) {
  HStringReader reader(text);
  return pattern.findText(reader, group).text();
}

std::pair<int, int> range(HTextPattern& pattern, const char* text, int group = 0) {
  HStringReader reader(text);
  return pattern.findRange(reader, group);
}

bool whole(HTextPattern& pattern, const char* text) {
  HStringReader reader(text);
  return pattern.matchesWhole(reader);
}

}  // namespace

TEST(HTextPattern, FindsTheFirstMatch) {
  struct Case {
    const char* pattern;
    bool caseSensitive;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"ab", false, "xAbx", "Ab"},
      {"ab", true, "xAbx", ""},
      {"a+", true, "baaac", "aaa"},
      // A failed attempt starts again at the character after its own start.
      {"ab", true, "aab", "ab"},
      {"abc", true, "ababc", "abc"},
      {"a\\d+x", true, "a1a22x", "a22x"},
      {"aab", true, "aaab", "aab"},
      {"ab", true, "xab", "ab"},
      {"\\d+", true, "abc 2026-12", "2026"},
      {"\\w+", true, "12 Привет!", "Привет"},
      {"a.c", true, "xa-cx", "a-c"},
      {"x(\\d+)y", true, "ax42y", "x42y"},
      {"\\(1\\+2\\)\\*3\\.0", true, "= (1+2)*3.0", "(1+2)*3.0"},
  };
  for (const Case& c : cases) {
    HTextPattern pattern(c.pattern, c.caseSensitive);
    EXPECT_EQ(found(pattern, c.text), c.expected) << c.pattern << " in " << c.text;
  }
  // Long failed attempts, each start tried in turn.
  HTextPattern ab("a+b", true);
  std::string text = std::string(6000, 'a') + "c" + std::string(6000, 'a') + "cxab";
  EXPECT_EQ(found(ab, text.c_str()), "ab");
  EXPECT_EQ(range(ab, text.c_str()), std::make_pair(12003, 12004));
}

TEST(HTextPattern, MatchPositionsAndGroups) {
  HTextPattern ab("ab", false);
  HStringReader reader("xAbx");
  HByteBuffer text(20, 20);
  HValueArray positions(20, 20);
  ASSERT_EQ(ab.find(reader, text, positions), 1);
  ASSERT_EQ(positions.count(), 2);
  EXPECT_EQ(*positions.at(0), 1);
  EXPECT_EQ(*positions.at(1), 2);

  HTextPattern restarted("ab", true);
  HStringReader again("aab");
  ASSERT_EQ(restarted.find(again, text, positions), 1);
  ASSERT_EQ(positions.count(), 2);
  EXPECT_EQ(*positions.at(0), 1);
  EXPECT_EQ(*positions.at(1), 2);
  EXPECT_EQ(range(restarted, "xaab", 0), std::make_pair(2, 3));

  HTextPattern digits("x(\\d+)y", true);
  EXPECT_EQ(found(digits, "ax42y", 1), "42");
  EXPECT_EQ(found(digits, "ax42y", 0), "x42y");
  EXPECT_EQ(range(digits, "ax42y", 1), std::make_pair(1, 4));
  EXPECT_EQ(range(digits, "ax42y", 0), std::make_pair(1, 4));
  EXPECT_EQ(found(digits, "ax42y", 2), "");
  EXPECT_EQ(range(digits, "axy", 0), std::make_pair(-1, -1));

  HTextPattern any("x(.+)y", true);
  EXPECT_EQ(found(any, "-xПриветy", 1), "Привет");
  HTextPattern word("=(\\w+)", false);
  EXPECT_EQ(found(word, "ключ=Значение;", 1), "Значение");

  HTextPattern nested("(a(b+)c)d", true);
  EXPECT_EQ(found(nested, "zabbcd", 1), "abbc");
  EXPECT_EQ(found(nested, "zabbcd", 2), "bb");

  // A group under a repetition has a list on its path: it never matches.
  HTextPattern repeated("(ab)+c", true);
  EXPECT_EQ(found(repeated, "ababc", 0), "ababc");
  EXPECT_EQ(found(repeated, "ababc", 1), "");
}

TEST(HTextPattern, WholeTextAndDegeneratePatterns) {
  HTextPattern number("\\d+\\.\\d+", true);
  EXPECT_TRUE(whole(number, "3.14"));
  EXPECT_FALSE(whole(number, "3.14x"));
  EXPECT_FALSE(whole(number, "3."));
  for (const char* degenerate : {"", "()", "*", "+", "(", ")", "\\", "(()*)+"}) {
    HTextPattern pattern(degenerate, true);
    EXPECT_FALSE(whole(pattern, "abc")) << degenerate;
    EXPECT_EQ(found(pattern, "abc"), "") << degenerate;
    EXPECT_EQ(range(pattern, "abc", 1), std::make_pair(-1, -1)) << degenerate;
  }
}

// Repeating an empty group has no scanner form: such a pattern finds
// nothing, rather than standing for the pattern without the group. The
// empty group alone adds nothing.
TEST(HTextPattern, RepeatedEmptyGroupGivesNoAutomaton) {
  for (const char* pattern : {"a()*", "a()+", "()*a", "x(()+)y"}) {
    HTextPattern repeated(pattern, true);
    EXPECT_FALSE(repeated.hasAutomaton()) << pattern;
    EXPECT_EQ(found(repeated, "xaaay"), "") << pattern;
    EXPECT_FALSE(whole(repeated, "a")) << pattern;
  }
  HTextPattern plain("a()b", true);
  EXPECT_TRUE(plain.hasAutomaton());
  EXPECT_EQ(found(plain, "xaby"), "ab");
  HTextPattern repeatedGroup("a(b)*", true);
  EXPECT_EQ(found(repeatedGroup, "xabby"), "abb");
}

// Nested repetitions cost the size of the pattern: the scanner form stays
// within a fixed number of productions per pattern byte (a point stands for
// 255 bytes) however the repetitions are stacked, so no pattern of a line's
// length compiles slowly.
TEST(HTextPattern, NestedRepetitionsCompileInPatternSize) {
  struct Case {
    std::string pattern;
    const char* text;
    const char* match;
  };
  std::string stacked = "a";
  for (int i = 0; i < 63; ++i) stacked += i % 3 == 2 ? '*' : '+';
  std::string nested;
  for (int i = 0; i < 15; ++i) nested += '(';
  nested += "a";
  for (int i = 0; i < 15; ++i) nested += i % 2 ? ")+" : ")*";
  std::string dots = "x";
  for (int i = 0; i < 31; ++i) dots += ".*";
  dots += "y";
  const Case cases[] = {
      {"[*\xDD*\"+++++*++", "x[[\xDD\"\"y", "[[\xDD\"\""},
      {"a+++++++", "baaac", "aaa"},
      {stacked, "baaac", "aaa"},
      {nested, "baaac", "aaa"},
      {dots, "axbyc", "xby"},
      {"(\\d+)+(\\w*)*.+", "ab12", "12"},
  };
  for (const Case& c : cases) {
    ASSERT_LE(c.pattern.size(), 64u) << c.pattern;
    HTextGrammar grammar(c.pattern.c_str(), true);
    HScannerProductions productions(grammar);
    EXPECT_TRUE(productions.isRegular()) << c.pattern;
    EXPECT_LT(productions.count(), static_cast<int>(300 * c.pattern.size())) << c.pattern;
    HTextPattern pattern(c.pattern.c_str(), true);
    EXPECT_EQ(found(pattern, c.text), c.match) << c.pattern;
  }
}

TEST(HTextPattern, EscapedTextMatchesItself) {
  EXPECT_STREQ(escapeText("a.b").text(), "a\\.b");
  EXPECT_STREQ(escapeText("(x*)+\\").text(), "\\(x\\*\\)\\+\\\\");
  for (const char* text : {"C:\\Program Files (x86)\\a.exe", "1+1*2", "...", "Тест.txt"}) {
    HTextPattern pattern(escapeText(text).text(), true);
    EXPECT_TRUE(whole(pattern, text)) << text;
  }
}

TEST(HTextPattern, SearchEndsWhenTheProcessIsNotRunning) {
  HTextPattern pattern("b", true);
  HBackgroundProcess idle;  // ready, never started
  HStringReader reader("ab");
  EXPECT_STREQ(pattern.findText(reader, 0, &idle).text(), "");
  HStringReader again("ab");
  EXPECT_STREQ(pattern.findText(again, 0, nullptr).text(), "b");
}
