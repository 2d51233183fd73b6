// Text patterns against std::regex on random patterns and texts: the whole
// text matches exactly when the regular expression matches it, and a group
// outside any repetition holds what the expression captures; finding again
// and again on one reader gives every match.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <utility>

#include "foundation/containers/HByteBuffer.h"
#include "foundation/containers/HValueArray.h"
#include "foundation/grammar/HTextPattern.h"
#include "foundation/io/HStringReader.h"

namespace {

struct Generated {
  std::string pattern;
  std::string regex;
};

void element(std::mt19937& random, int depth, Generated& out) {
  int pick = static_cast<int>(random() % (depth > 1 ? 4 : 5));
  Generated part;
  switch (pick) {
    case 0: part = {"a", "a"}; break;
    case 1: part = {"b", "b"}; break;
    case 2: part = {"\\d", "[0-9]"}; break;
    case 3: part = {".", "[\\s\\S]"}; break;  // the texts are ASCII
    default: {
      Generated inner;
      int n = 1 + static_cast<int>(random() % 3);
      for (int i = 0; i < n; ++i) element(random, depth + 1, inner);
      part = {"(" + inner.pattern + ")", "(?:" + inner.regex + ")"};
    }
  }
  int repeat = static_cast<int>(random() % 4);
  if (repeat == 1) {
    part.pattern += "*";
    part.regex += "*";
  } else if (repeat == 2) {
    part.pattern += "+";
    part.regex += "+";
  }
  out.pattern += part.pattern;
  out.regex += part.regex;
}

// The leftmost start from `from` at which some non-empty text matches, and
// the longest text matching there, as (start, length); (npos, 0) for none.
std::pair<std::size_t, std::size_t> leftmostLongest(const std::string& text, std::size_t from,
                                                    const std::regex& expected) {
  for (std::size_t start = from; start < text.size(); ++start) {
    for (std::size_t end = text.size(); end > start; --end) {
      if (std::regex_match(text.substr(start, end - start), expected)) return {start, end - start};
    }
  }
  return {std::string::npos, 0};
}

// Every match, each searched from the end of the one before, as
// "start:text " items.
std::string regexMatches(const std::string& text, const std::regex& expected) {
  std::string out;
  for (std::size_t from = 0;;) {
    auto [start, length] = leftmostLongest(text, from, expected);
    if (start == std::string::npos) return out;
    out += std::to_string(start) + ":" + text.substr(start, length) + " ";
    from = start + length;
  }
}

// The same by calling find again and again on one reader.
std::string patternMatches(HTextPattern& pattern, const std::string& text) {
  std::string out;
  HStringReader reader(text.c_str());
  HByteBuffer found(20, 20);
  HValueArray positions(20, 20);
  for (std::size_t guard = 0; guard <= text.size(); ++guard) {
    if (!pattern.find(reader, found, positions)) return out;
    out += std::to_string(*positions.at(0)) + ":" + std::string(found.data(), found.length()) + " ";
  }
  return out + "...";
}

}  // namespace

TEST(HTextPattern, WholeMatchAgreesWithRegex) {
  std::mt19937 random(2026);
  int compared = 0;
  for (int round = 0; round < 80; ++round) {
    Generated g;
    int n = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < n; ++i) element(random, 0, g);
    HTextPattern pattern(g.pattern.c_str(), true);
    if (!pattern.hasAutomaton()) continue;  // refused as not regular
    std::regex expected(g.regex);
    for (int k = 0; k < 30; ++k) {
      std::string text;
      int length = 1 + static_cast<int>(random() % 7);
      for (int i = 0; i < length; ++i) text += "ab1"[random() % 3];
      HStringReader reader(text.c_str());
      EXPECT_EQ(pattern.matchesWhole(reader), std::regex_match(text, expected)) << g.pattern << " on " << text;
      ++compared;
    }
  }
  EXPECT_GT(compared, 600);
}

TEST(HTextPattern, GroupsAgreeWithRegexCaptures) {
  std::mt19937 random(7);
  auto run = [&random](const char* chars, int least) {
    std::string s;
    int n = least + static_cast<int>(random() % 4);
    for (int i = 0; i < n; ++i) s += chars[random() % std::char_traits<char>::length(chars)];
    return s;
  };
  struct Case {
    const char* pattern;
    const char* regex;
    std::string (*text)(decltype(run)&);
  };
  const Case cases[] = {
      {"x(\\d+)y", "x([0-9]+)y", [](decltype(run)& r) { return "x" + r("0123456789", 1) + "y"; }},
      {"(a+)b(\\d*)c", "(a+)b([0-9]*)c", [](decltype(run)& r) { return r("a", 1) + "b" + r("19", 0) + "c"; }},
      {"<(b(\\d+))>", "<(b([0-9]+))>", [](decltype(run)& r) { return "<b" + r("42", 1) + ">"; }},
      {"(\\w+)=(\\d+)", "([_A-Za-z]+)=([0-9]+)", [](decltype(run)& r) { return r("ab_Z", 1) + "=" + r("7", 1); }},
  };
  int compared = 0;
  for (const Case& c : cases) {
    HTextPattern pattern(c.pattern, true);
    ASSERT_TRUE(pattern.hasAutomaton()) << c.pattern;
    std::regex expected(c.regex);
    for (int k = 0; k < 20; ++k) {
      std::string text = c.text(run);
      std::smatch match;
      ASSERT_TRUE(std::regex_match(text, match, expected)) << text;
      for (std::size_t group = 1; group < match.size(); ++group) {
        HStringReader reader(text.c_str());
        EXPECT_EQ(pattern.findText(reader, static_cast<int>(group)).text(), match[group].str())
            << c.pattern << " on " << text << " group " << group;
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 100);
}

// find gives the leftmost start at which some non-empty text matches, and the
// longest text matching there.
TEST(HTextPattern, FindAgreesWithLeftmostLongestRegexMatch) {
  std::mt19937 random(1251);
  int compared = 0;
  for (int round = 0; round < 50; ++round) {
    Generated g;
    int n = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < n; ++i) element(random, 0, g);
    HTextPattern pattern(g.pattern.c_str(), true);
    if (!pattern.hasAutomaton()) continue;
    std::regex expected(g.regex);
    for (int k = 0; k < 15; ++k) {
      std::string text;
      int length = static_cast<int>(random() % 9);
      for (int i = 0; i < length; ++i) text += "ab1"[random() % 3];
      auto [start, size] = leftmostLongest(text, 0, expected);
      std::string want = start == std::string::npos ? "" : text.substr(start, size);
      HStringReader reader(text.c_str());
      EXPECT_EQ(pattern.findText(reader, 0).text(), want) << g.pattern << " in " << text;
      ++compared;
    }
  }
  EXPECT_GT(compared, 250);
}

// Repeated finds on one reader go on just after each match: they give every
// match that a regular expression search resumed after each match gives.
TEST(HTextPattern, RepeatedFindsAgreeWithRegexFindAll) {
  struct Case {
    const char* pattern;
    const char* regex;
    const char* text;
  };
  const Case cases[] = {
      {"ab", "ab", "abab"},
      {"ab", "ab", "aabxabbab"},
      {"a+", "a+", "baaacaab"},
      {"x(\\d+)y", "x([0-9]+)y", "x1yx23yxyx456y"},
      {"\\d+\\.\\d", "[0-9]+\\.[0-9]", "1.23.4..56.7"},
      {"(ab)+c", "(?:ab)+c", "ababcabcababab"},
      // A longer attempt fails: the match is cut back, the rest is read again.
      {"(ab)+", "(?:ab)+", "ababa1abaab"},
  };
  for (const Case& c : cases) {
    HTextPattern pattern(c.pattern, true);
    ASSERT_TRUE(pattern.hasAutomaton()) << c.pattern;
    std::regex expected(c.regex);
    EXPECT_EQ(patternMatches(pattern, c.text), regexMatches(c.text, expected)) << c.pattern << " in " << c.text;
  }

  std::mt19937 random(1152);
  int compared = 0;
  for (int round = 0; round < 50; ++round) {
    Generated g;
    int n = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < n; ++i) element(random, 0, g);
    HTextPattern pattern(g.pattern.c_str(), true);
    if (!pattern.hasAutomaton()) continue;
    // No room for any state but the start: every other step is over
    // position sets.
    HTextPattern unkept(g.pattern.c_str(), true, 0);
    std::regex expected(g.regex);
    for (int k = 0; k < 15; ++k) {
      std::string text;
      int length = static_cast<int>(random() % 12);
      for (int i = 0; i < length; ++i) text += "ab1"[random() % 3];
      const std::string want = regexMatches(text, expected);
      EXPECT_EQ(patternMatches(pattern, text), want) << g.pattern << " in " << text;
      EXPECT_EQ(patternMatches(unkept, text), want) << g.pattern << " in " << text << ", no states kept";
      HStringReader reader(text.c_str()), again(text.c_str());
      EXPECT_EQ(unkept.matchesWhole(reader), pattern.matchesWhole(again)) << g.pattern << " on " << text;
      ++compared;
    }
  }
  EXPECT_GT(compared, 250);
}
