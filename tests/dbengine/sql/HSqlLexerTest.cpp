/*
 * Renders what the lexer returns as text and compares it with expected strings, so that one table
 * row covers both the spelling and the kind number of its tokens. tokensOf drives the shared lexer
 * through setInput, nextToken until kSqlEnd, and setInput(nullptr). The last two tests build
 * lexers of their own, with no earlier input behind them, and look at the kinds directly.
 */
#include "dbengine/sql/parse/HSqlLexer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/io/HStringReader.h"

namespace {

// "[text]kind" per token, then "<end>" at the end token.
// Building the scanners is the slow part: the cases share one lexer, as the
// statements of a session do.
HSqlLexer& sharedLexer() {
  static std::unique_ptr<HSqlLexer> lexer(makeSqlLexer());
  return *lexer;
}

std::string tokensOf(const char* text) {
  HSqlLexer* lexer = &sharedLexer();
  HStringReader reader(text);
  lexer->setInput(&reader);
  std::string out;
  // The bound turns a lexer that never reaches its end token into a result ending in "...", which
  // matches no expectation, instead of a hang.
  for (int i = 0; i < 100; ++i) {
    HToken t = lexer->nextToken();
    if (t.kind == kSqlEnd) {
      // The lexer outlives the reader, which dies on return, so the pointer is taken back on both
      // ways out.
      lexer->setInput(nullptr);
      return out + "<end>";
    }
    out += "[" + std::string(t.text.text() ? t.text.text() : "") + "]" + std::to_string(t.kind) + " ";
  }
  lexer->setInput(nullptr);
  return out + "...";
}

}  // namespace

TEST(HSqlLexer, KeywordListsInKindOrder) {
  // A keyword's kind is kSqlAnd plus its index. The table below has "and" as 13, so the 33 words
  // take 13 to 45, and the extra words "in" and "for" follow as 46 and 47.
  ASSERT_EQ(sqlKeywords().count(), 33);
  EXPECT_STREQ(sqlKeywords()[0], "and");
  EXPECT_STREQ(sqlKeywords()[kSqlBy - kSqlAnd], "by");
  ASSERT_EQ(sqlExtraKeywords().count(), 2);
  EXPECT_STREQ(sqlExtraKeywords()[0], "in");
  EXPECT_STREQ(sqlExtraKeywords()[1], "for");
  // Every keyword, in any case, comes back as its own kind.
  for (int i = 0; i < sqlKeywords().count(); ++i) {
    std::string word = sqlKeywords()[i];
    std::string upper = word;
    // Right for the letters a to z alone: 'a' is 97 and becomes 65, 'A'.
    for (char& c : upper) c = static_cast<char>(c - 32);
    std::string expected =
        "[" + word + "]" + std::to_string(kSqlAnd + i) + " [" + upper + "]" + std::to_string(kSqlAnd + i) + " <end>";
    EXPECT_EQ(tokensOf((word + " " + upper).c_str()), expected) << word;
  }
}

TEST(HSqlLexer, TokensOfTheDialect) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // The kinds are plain numbers here, so renumbering them breaks these rows. The longest match
  // wins: "index2" is one name (12), not "index" (24) and a number. A minus joins a number that
  // follows at once, and "-.5" is one real (10), while ".5" is a point (4) and the integer 5 (9).
  const Case cases[] = {
      {"SELECT select SeLeCt selected", "[SELECT]15 [select]15 [SeLeCt]15 [selected]12 <end>"},
      {"in index into insert", "[in]46 [index]24 [into]31 [insert]16 <end>"},
      {"for foreign form inx index2", "[for]47 [foreign]35 [form]12 [inx]12 [index2]12 <end>"},
      {"( ) = . ; * ,", "[(]1 [)]2 [=]3 [.]4 [;]5 [*]6 [,]7 <end>"},
      {"'it''s'", "['it''s']8 <end>"},
      {"''", "['']8 <end>"},
      {"'a b'x", "['a b']8 [x]12 <end>"},
      {"12 -12 12.5 -0.5 1. -.5", "[12]9 [-12]9 [12.5]10 [-0.5]10 [1.]10 [-.5]10 <end>"},
      {".5", "[.]4 [5]9 <end>"},
      {":3 : :12x", "[:3]11 [:]11 [:12]11 [x]12 <end>"},
      {"T_1$x 1abc", "[T_1$x]12 [1]9 [abc]12 <end>"},
      {"a.b", "[a]12 [.]4 [b]12 <end>"},
      {"a\tb\nc", "[a]12 [b]12 [c]12 <end>"},
      {"", "<end>"},
      {"   ", "<end>"},
      // A minus sign without a digit is no number.
      {"-", "[-]-1 <end>"},
      {"(-)", "[(]1 [-]-1 [)]2 <end>"},
      {"-.", "[-]-1 [.]4 <end>"},
      {"- 1", "[-]-1 [1]9 <end>"},
      // Only blank, line feed and tab separate tokens.
      {"a\r\nb", "[a]12 [\r]-1 [b]12 <end>"},
      {"a<b # c", "[a]12 [<]-1 [b]12 [#]-1 [c]12 <end>"},
      {"_x", "[_]-1 [x]12 <end>"},
      {"'Привет'", "['Привет']8 <end>"},
      // Inside a literal every byte but a lone quote stands for itself.
      {"'a\r\nb'", "['a\r\nb']8 <end>"},
      {"'x'''", "['x''']8 <end>"},
      {"'abc", "[']-1 [abc]12 <end>"},
      {"x.c=1and count(*)", "[x]12 [.]4 [c]12 [=]3 [1]9 [and]13 [count]12 [(]1 [*]6 [)]2 <end>"},
      {"select*from", "[select]15 [*]6 [from]29 <end>"},
      {"Привет", "[Привет]-1 <end>"},
  };
  for (const Case& c : cases) EXPECT_EQ(tokensOf(c.text), c.expected) << c.text;
}

// One lexer over many statements keeps telling keywords from names, also
// after more names than it keeps in mind.
TEST(HSqlLexer, WordsMetBeforeKeepTheirKinds) {
  std::unique_ptr<HSqlLexer> lexer(makeSqlLexer());
  std::string text = "select selected Select in inx";
  for (int i = 0; i < 5000; ++i) text += " n" + std::to_string(i);
  text += " n1 SELECT SELECTED for In";
  HStringReader reader(text.c_str());
  lexer->setInput(&reader);
  std::vector<std::int32_t> kinds;
  for (HToken t = lexer->nextToken(); t.kind != kSqlEnd; t = lexer->nextToken()) kinds.push_back(t.kind);
  lexer->setInput(nullptr);
  // Five words, 5000 names and five words: 0 to 4 are the head, 5 to 5004 the names, 5005 to 5009
  // the tail.
  ASSERT_EQ(kinds.size(), 5010u);
  const std::vector<std::int32_t> head(kinds.begin(), kinds.begin() + 5);
  const std::vector<std::int32_t> tail(kinds.end() - 5, kinds.end());
  EXPECT_EQ(head, (std::vector<std::int32_t>{kSqlSelect, kSqlIdentifier, kSqlSelect, kSqlIn, kSqlIdentifier}));
  EXPECT_EQ(tail, (std::vector<std::int32_t>{kSqlIdentifier, kSqlSelect, kSqlIdentifier, kSqlFor, kSqlIn}));
  for (std::size_t i = 5; i < 5005; ++i) ASSERT_EQ(kinds[i], kSqlIdentifier) << i;
}

TEST(HSqlLexer, NewInputStartsAfresh) {
  std::unique_ptr<HSqlLexer> lexer(makeSqlLexer());
  // Only "select" is read, so the open literal is still pending when the input changes; none of it
  // may show up before "commit".
  HStringReader first("select 'unclosed");
  lexer->setInput(&first);
  EXPECT_EQ(lexer->nextToken().kind, kSqlSelect);
  HStringReader second("commit");
  lexer->setInput(&second);
  HToken t = lexer->nextToken();
  EXPECT_EQ(t.kind, kSqlCommit);
  EXPECT_STREQ(t.text.text(), "commit");
  EXPECT_EQ(lexer->nextToken().kind, kSqlEnd);
  lexer->setInput(nullptr);
}
