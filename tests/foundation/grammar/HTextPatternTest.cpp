#include "foundation/grammar/HTextPattern.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "foundation/containers/HByteBuffer.h"
#include "foundation/containers/HValueArray.h"
#include "foundation/grammar/HProductionList.h"
#include "foundation/grammar/HTextGrammar.h"
#include "foundation/io/HByteBufferReader.h"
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
  const std::string manyQ(70, 'q');
  const Case cases[] = {
      {"[*\xDD*\"+++++*++", "x[[\xDD\"\"y", "[[\xDD\"\""},
      {"a+++++++", "baaac", "aaa"},
      {stacked, "baaac", "aaa"},
      {nested, "baaac", "aaa"},
      {dots, "axbyc", "xby"},
      {std::string(64, '.'), manyQ.c_str(), "qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq"},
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

namespace {
// Gives every byte through nextChar: no run to read in place.
class OneByOneReader : public HByteBufferReader {
 public:
  using HByteBufferReader::HByteBufferReader;
  const char* forwardRun(int& n) override {
    n = 0;
    return nullptr;
  }
};

// Every match with its first position, found one after the other.
std::string allMatches(HTextPattern& pattern, HCharStream& reader) {
  std::string out;
  HByteBuffer text(16, 16);
  HValueArray positions(16, 16);
  for (int guard = 0; guard < 100 && pattern.find(reader, text, positions); ++guard)
    out += std::to_string(*positions.at(0)) + ":" + std::string(text.data(), text.length()) + " ";
  return out;
}
}  // namespace

// A reader with its bytes in memory lets the search pass over bytes that
// cannot begin a match; the matches and their positions stay the same.
TEST(HTextPattern, InPlaceSearchFindsWhatByteByByteFinds) {
  const std::string text = std::string("xx owner 12 ownerowner a.b 7") + std::string(300, 'z') + "owner owner 3";
  for (const char* source : {"owner", "\\d+", "\\w+\\.\\w+", "o(w)n", "z+o", "."}) {
    HTextPattern pattern(source, true);
    HByteBuffer bytes(16, 16);
    bytes.append(text.data(), static_cast<int>(text.size()));
    OneByOneReader byteByByte(bytes);
    HByteBufferReader inPlace(bytes);
    const std::string expected = allMatches(pattern, byteByByte);
    EXPECT_FALSE(expected.empty()) << source;
    EXPECT_EQ(allMatches(pattern, inPlace), expected) << source;
  }
}

namespace {
// Every leftmost-longest match of prefix + ".+b" + `dots` points, worked out
// from the text: the match starts at the first prefix that has a b at least
// two bytes after it and `dots` bytes before the end, and runs to the last
// such b's dots.
std::string anyRunMatches(const std::string& prefix, int dots, const std::string& text) {
  std::string out;
  const long n = static_cast<long>(text.size());
  for (long from = 0; from < n;) {
    long start = -1, lastB = -1;
    for (long s = from; s < n && start < 0; ++s) {
      if (text.compare(static_cast<std::size_t>(s), prefix.size(), prefix) != 0) continue;
      for (long j = n - 1 - dots; j >= s + static_cast<long>(prefix.size()) + 1; --j) {
        if (text[static_cast<std::size_t>(j)] == 'b') {
          start = s;
          lastB = j;
          break;
        }
      }
    }
    if (start < 0) break;
    const long end = lastB + dots + 1;
    out += std::to_string(start) + ":" +
           text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)) + " ";
    from = end;
  }
  return out;
}
}  // namespace

// A repetition followed by a run of any-character steps needs an automaton
// state for every set of positions, 2^n of them: the states are made as a
// search reaches them and kept within a budget, the search going on over
// position sets past it, with the same matches.
TEST(HTextPattern, AnyCharacterRunsAfterARepetitionMakeBoundedStates) {
  std::mt19937 random(23);
  int searched = 0;
  for (const char* prefix : {"", "a", "x", "ab"}) {
    for (int dots : {4, 13, 19, 30, 60}) {
      const std::string pattern = prefix + std::string(".+b") + std::string(static_cast<std::size_t>(dots), '.');
      if (pattern.size() > 64) continue;
      // A budget that runs out during the searches, and one with room for
      // the start state alone.
      for (std::size_t budget : {static_cast<std::size_t>(64 * 1024), static_cast<std::size_t>(0)}) {
        HTextPattern compiled(pattern.c_str(), true, budget);
        ASSERT_TRUE(compiled.hasAutomaton()) << pattern;
        // Compiling makes the start state alone.
        EXPECT_EQ(compiled.stateCount(), 1) << pattern;
        EXPECT_LE(compiled.stateLimit(), static_cast<int>(budget / 2048) + 1) << pattern;
        for (int round = 0; round < 3; ++round) {
          // Sparse b's make many failed attempts; dense ones many states.
          const int bEvery = round == 0 ? 2 : round == 1 ? 7 : 40;
          std::string text;
          const int length = 200 + static_cast<int>(random() % 800);
          for (int i = 0; i < length; ++i) text += random() % bEvery == 0 ? 'b' : "axy"[random() % 3];
          HByteBuffer bytes(16, 16);
          bytes.append(text.data(), static_cast<int>(text.size()));
          HByteBufferReader reader(bytes);
          EXPECT_EQ(allMatches(compiled, reader), anyRunMatches(prefix, dots, text)) << pattern << " budget " << budget;
          EXPECT_LE(compiled.stateCount(), compiled.stateLimit()) << pattern;
          ++searched;
        }
      }
    }
  }
  EXPECT_GT(searched, 100);
}
