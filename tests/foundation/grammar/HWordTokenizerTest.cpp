/*
 * Checks that the word tokenizer cuts text at runs of delimiter characters: words() drains it over
 * a string reader, and each collected list is compared with the expected one.
 */
#include "foundation/grammar/HWordTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/io/HStringReader.h"

namespace {
std::vector<std::string> words(const char* text, const char* delimiters) {
  HStringReader reader(text);
  HWordTokenizer tokenizer(&reader, delimiters);
  std::vector<std::string> result;
  HToken word;
  // A null text pointer in the token marks the end of the input. The bound of 100 lets the test
  // fail instead of hang if that mark never comes.
  for (int guard = 0; guard < 100; ++guard) {
    tokenizer.nextWord(word);
    if (!word.text.text()) break;
    result.emplace_back(word.text.text());
  }
  return result;
}
}  // namespace

TEST(HWordTokenizer, SplitsOnDelimiterRuns) {
  using Words = std::vector<std::string>;
  struct Case {
    const char* text;
    Words expected;
  };
  const Case cases[] = {
      {"HTTP/1.1 200 OK\n", {"HTTP/1.1", "200", "OK"}},
      {"  \t lead and\t\ttrail \n", {"lead", "and", "trail"}},
      {"one", {"one"}},
      {"", {}},
      {" \n\t", {}},
      {"Привет мир", {"Привет", "мир"}},
  };
  for (const Case& c : cases) EXPECT_EQ(words(c.text, " \n\t"), c.expected) << c.text;
}
