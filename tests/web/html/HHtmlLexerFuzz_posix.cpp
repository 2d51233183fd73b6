// Bounded random-input runs of the HTML lexers over mutated pages, from a
// fixed seed; built natively, where the sanitizers watch every access.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "foundation/grammar/HGrammarRule.h"
#include "foundation/grammar/HLexerDef.h"
#include "foundation/grammar/HLexerTokenizer.h"
#include "foundation/grammar/HListRule.h"
#include "foundation/io/HStringReader.h"
#include "web/html/HHtmlBodyLexer.h"
#include "web/html/HHtmlLexer.h"
#include "web/html/HHtmlTextStream.h"
#include "web/html/HHtmlToken.h"

namespace {
constexpr int kRuns = 1500;

// Mostly pieces that open or close something on their own, such as a lone quote, "<!--" or
// "</script>". Inserted at random, they leave the page with constructs that never end or were
// never begun.
const char* const kPieces[] = {"<",
                               ">",
                               "\"",
                               "'",
                               "&",
                               "&#",
                               ";",
                               "<!--",
                               "-->",
                               "=",
                               " ",
                               "\n",
                               "\t",
                               "\r",
                               "<body>",
                               "</body>",
                               "<script>",
                               "</script>",
                               "<a href=",
                               "&amp;",
                               "&NBSP;",
                               "&#300;",
                               "<td colspan=\"",
                               "x"};

// The words of a tag's inside as the grammar toolkit's scanner reads them:
// '=', a string in double quotes, and runs of anything but white space and
// '=', the longest match at each place.
std::vector<std::string> grammarWords(const std::string& inside) {
  // The scanner is built on the first call and kept, since thousands of runs use the same three
  // forms.
  static HLexerTokenizer* scanner = [] {
    HLexerDef definition(" \t\n\r");
    // Makes a set of all characters except those given. It starts at 1 because the set is passed
    // as a zero-terminated string.
    auto allBut = [&](const char* excluded) {
      std::string set;
      for (int c = 1; c < 256; ++c)
        if (!std::strchr(excluded, c)) set.push_back(static_cast<char>(c));
      return new HCharSetRule(definition, set.c_str());
    };
    definition.addChar('=');
    definition.addSymbol(new HGrammarRule(definition, new HCharTerminal(definition, '"'),
                                          new HListRule(definition, nullptr, allBut("\""), nullptr, nullptr),
                                          new HCharTerminal(definition, '"')));
    // A quote may be part of a run, so the longest match decides. "a b" in quotes is one string,
    // as the run would stop at the space, but "a"b is a single run of four characters, and an
    // unclosed quote starts an ordinary run.
    definition.addSymbol(new HGrammarRule(definition, allBut("\t\n\r ="),
                                          new HListRule(definition, nullptr, allBut("\t\n\r ="), nullptr, nullptr)));
    return new HLexerTokenizer(definition);
  }();
  HStringReader reader(inside.c_str());
  scanner->setInput(&reader);
  std::vector<std::string> words;
  for (;;) {
    HToken word = scanner->nextToken();
    // An empty word marks the end of the input.
    if (word.text.length() == 0) break;
    if (word.kind > 0) words.emplace_back(word.text.text());
  }
  // The scanner outlives this call but the reader doesn't, so the scanner must not keep pointing
  // at it.
  scanner->setInput(nullptr);
  return words;
}

// Applies 1 to 12 random edits: insert a piece, erase up to eight characters, insert a byte or
// overwrite one.
std::string mutate(std::mt19937& random, const std::string& seed) {
  std::string page = seed;
  int edits = 1 + static_cast<int>(random() % 12);
  for (int e = 0; e < edits; ++e) {
    // The place may be one past the end, which lets an insertion append; erasing and overwriting
    // therefore check it first.
    std::size_t at = page.empty() ? 0 : random() % (page.size() + 1);
    switch (random() % 4) {
      case 0: page.insert(at, kPieces[random() % std::size(kPieces)]); break;
      case 1:
        if (at < page.size()) page.erase(at, 1 + random() % 8);
        break;
      // Bytes run from 1 to 255. A zero would end the page early for the reader, which gets a
      // zero-terminated string, and the lengths would no longer add up to the size of the page.
      case 2: page.insert(at, 1, static_cast<char>(1 + random() % 255)); break;
      default:
        if (at < page.size()) page[at] = static_cast<char>(1 + random() % 255);
        break;
    }
  }
  return page;
}
}  // namespace

// Every character of the page comes out in exactly one token, in order:
// each token begins where the one before it ended.
TEST(HHtmlLexer, RandomInput) {
  const std::string seed =
      "<html><head><title>A &amp; B</title></head><body bgcolor=\"#fff\"><!-- c -->"
      "<table><tr><td colspan=2>x&nbsp;y</td></tr></table><script>if(a<b)x();</script>"
      "<a href='q.html'>&#65;&lt;</a><select><option>o</select></body>";
  // The fixed seed gives the same pages on each run with the same library, so a failure can be
  // repeated.
  std::mt19937 random(1207);
  for (int run = 0; run < kRuns; ++run) {
    std::string page = mutate(random, seed);
    HStringReader reader(page.c_str());
    HHtmlLexer lexer(&reader);
    HHtmlToken token;
    int expected = 0;
    int tokens = 0;
    // Each token covers at least one character, so a page can't have more tokens than characters.
    // The bound stops the loop if the lexer never reports the end.
    for (; tokens <= static_cast<int>(page.size()); ++tokens) {
      lexer.nextToken(token);
      if (token.isEnd()) break;
      ASSERT_EQ(token.position(), expected) << page;
      ASSERT_GT(token.length(), 0) << page;
      expected += token.length();
    }
    // The tokens must also reach the end of the page; stopping early would pass the checks inside
    // the loop.
    ASSERT_EQ(expected, static_cast<int>(page.size())) << page;

    HHtmlBodyLexer body(&reader);
    // Even runs ask for all tokens and odd runs for the normal selection, so both modes meet
    // mutated pages.
    body.setAllTokens(run % 2 == 0);
    int bodyTokens = 0;
    for (;; ++bodyTokens) {
      body.nextToken(token);
      if (token.isEnd()) break;
      // The body can't have more tokens than the whole page. The check also ends the loop if the
      // end is never reported.
      ASSERT_LE(bodyTokens, tokens) << page;
    }
    // The text stream reads through the same body lexer, so the mode is put back first. Its
    // characters are bounded by the token count of the page in the same way.
    body.setAllTokens(false);
    HHtmlTextStream text(&body);
    int characters = 0;
    while (text.nextChar() != '\0') ASSERT_LE(++characters, tokens) << page;
  }
}

// The lexer splits a tag's inside by hand; the words are those that the
// toolkit's scanner finds for the same three forms.
TEST(HHtmlLexer, TagWordsAsTheGrammarReadsThem) {
  // The double quote is listed twice so that closed strings turn up more often. The array has no
  // terminating zero, so its size is exactly the number of choices.
  const char alphabet[] = {'a', 'B', '=', '"', '"', ' ', '\t', '\n', '\r', '\'', '1', '>', '-', '/'};
  std::mt19937 random(77);
  std::vector<HHtmlLexer::Word> words;
  for (int run = 0; run < 3000; ++run) {
    std::string inside;
    // Lengths run from 0 to 23, so the empty inside is tried too.
    for (int n = static_cast<int>(random() % 24); n > 0; --n) inside.push_back(alphabet[random() % sizeof alphabet]);
    // The same vector is passed in each run and must hold only the new words afterwards; any left
    // from the run before would break the comparison.
    HHtmlLexer::splitTagWords(inside.data(), static_cast<int>(inside.size()), words);
    std::vector<std::string> split;
    for (const HHtmlLexer::Word& w : words)
      split.push_back(inside.substr(static_cast<std::size_t>(w.begin), static_cast<std::size_t>(w.length)));
    ASSERT_EQ(split, grammarWords(inside)) << "[" << inside << "]";
  }
}
