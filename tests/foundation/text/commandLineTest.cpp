/*
 * Checks how a command line is cut into words: blanks, tabs and line ends separate them, and a
 * quote that opens a word groups everything up to the next quote or the end of the line.
 */
#include "foundation/text/commandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> split(const char* commandLine) {
  HPtrArray<char> arguments(HPtrArrayBase::kOwning, 10, 10);
  appendCommandLineWords(arguments, commandLine);
  std::vector<std::string> words;
  for (int i = 0; i < arguments.count(); ++i) words.emplace_back(arguments.at(i));
  return words;
}
}  // namespace

TEST(CommandLine, SplitsWordsAndQuotedGroups) {
  using Words = std::vector<std::string>;
  struct Case {
    const char* line;
    Words expected;
  };
  // A closing quote ends its word at once, so "ab"cd gives two words, but a quote inside a word is
  // an ordinary character.
  const Case cases[] = {
      {"", {}},
      {nullptr, {}},
      {"   \t ", {}},
      {"one", {"one"}},
      {"a \"b c\" d", {"a", "b c", "d"}},
      {"a\tb\rc\nd", {"a", "b", "c", "d"}},
      {"\"unterminated rest of line", {"unterminated rest of line"}},
      {"\"\"", {""}},
      {"x \"\" y", {"x", "", "y"}},
      {"\"ab\"cd", {"ab", "cd"}},
      {"ab\"cd\"", {"ab\"cd\""}},
      {"-autostart", {"-autostart"}},
      {"  lead  trail  ", {"lead", "trail"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.line), c.expected) << (c.line ? c.line : "(null)");
}
