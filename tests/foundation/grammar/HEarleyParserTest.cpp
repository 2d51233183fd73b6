/*
 * Checks the trees that an Earley parser builds by printing them as short strings and comparing
 * these with expected text. The input is mostly one token per character, read from memory, and in
 * one test the output of a lexer. The number printed for a rule's node is the index of the
 * alternative taken, counted from 0 in the order added, so reordering a grammar's alternatives
 * changes the expectations. An exhaustive test also compares the two ways to a tree, through parse
 * nodes and directly.
 */
#include "foundation/grammar/HEarleyParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/grammar/HGrammarRule.h"
#include "foundation/grammar/HLexerDef.h"
#include "foundation/grammar/HLexerTokenizer.h"
#include "foundation/grammar/HListRule.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/grammar/HTokenArrayReader.h"
#include "foundation/io/HStringReader.h"

namespace {

// Each character of the text is one token whose kind is the character.
HTokenArray charTokens(const char* text) {
  HTokenArray tokens;
  // The cast keeps bytes above 127 from turning into negative kinds where char is signed. The loop
  // ends at the first NUL, so no token of kind 0 is produced.
  for (const char* c = text; *c; ++c) tokens.add(HToken(static_cast<unsigned char>(*c), std::string(1, *c).c_str()));
  return tokens;
}

// type(children...) for inner nodes, the text for leaves; "_" for an empty text.
std::string shape(const HParseTree& tree) {
  if (tree.childCount() == 0) return tree.text().length() ? tree.text().text() : "_";
  std::string out = std::to_string(tree.type()) + "(";
  for (int i = 0; i < tree.childCount(); ++i) out += (i ? " " : "") + shape(*tree.child(i));
  return out + ")";
}

std::string parseShape(HEarleyParser& parser, const char* input, int* count = nullptr) {
  HTokenArray tokens = charTokens(input);
  HTokenArrayReader reader(&tokens);
  std::unique_ptr<HParseNode> node(parser.parse(reader));
  if (!node) return "null";
  if (count) *count = node->count();
  return shape(HParseTree(*node));
}

// E = E + E | n | ( E )
HEarleyParser* expressions() {
  HGrammar* g = new HGrammar();
  HGrammarRule* e = new HGrammarRule(*g);
  e->addAlternative(e, new HCharTerminal(*g, '+'), e);
  e->addAlternative(new HCharTerminal(*g, 'n'));
  e->addAlternative(new HCharTerminal(*g, '('), e, new HCharTerminal(*g, ')'));
  g->setStart(e);
  return new HEarleyParser(g);
}

}  // namespace

TEST(HEarleyParser, ExpressionsAndFailures) {
  std::unique_ptr<HEarleyParser> parser(expressions());
  struct Case {
    const char* input;
    const char* expected;
  };
  // "n+n+n" has two derivations; the expected one groups to the left, with the inner sum as child
  // 0. The inputs that give null end too early, go on too long or hold an unknown character.
  const Case cases[] = {
      {"n", "1(n)"},
      {"n+n", "0(1(n) + 1(n))"},
      {"(n)", "2(( 1(n) ))"},
      {"n+n+n", "0(0(1(n) + 1(n)) + 1(n))"},
      {"n+(n+n)", "0(1(n) + 2(( 0(1(n) + 1(n)) )))"},
      {"", "null"},
      {"n+", "null"},
      {"nn", "null"},
      {"(n", "null"},
      {"x", "null"},
  };
  for (const Case& c : cases) {
    int count = 0;
    EXPECT_EQ(parseShape(*parser, c.input, &count), c.expected) << c.input;
    if (std::string(c.expected) != "null") {
      EXPECT_EQ(count, 1) << c.input;
    }
  }
}

TEST(HEarleyParser, RuleThatDerivesItselfTakesTheOtherAlternative) {
  HGrammar* g = new HGrammar();
  HGrammarRule* x = new HGrammarRule(*g);
  // x => x can be applied any number of times, so a single a has endless derivations. The parse
  // must still end, and is expected to take alternative 1 directly: 1(a).
  x->addAlternative(x);
  x->addAlternative(new HCharTerminal(*g, 'a'));
  g->setStart(x);
  HEarleyParser parser(g);
  EXPECT_EQ(parseShape(parser, "a"), "1(a)");
}

// An optional part that matches nothing completes inside the set where it
// was predicted and moves the rule on to a symbol predicted only then.
TEST(HEarleyParser, EmptyPartsMoveTheRuleOnInTheSameSet) {
  HGrammar* g = new HGrammar();
  auto t = [g](char c) { return new HCharTerminal(*g, c); };
  // Alternative 0 of the optional rule is its symbol and alternative 1 is the empty one. For "acx"
  // this rule therefore prints as 0(1(_)), and for "aycx" as 0(0(y)).
  HGrammarRule* a = new HGrammarRule(*g, new HOptionalRule(*g, t('y')));
  HGrammarRule* c = new HGrammarRule(*g, t('c'));
  g->setStart(new HGrammarRule(*g, t('a'), a, c, t('x')));
  HEarleyParser parser(g);
  // The last case repeats the first after two failed parses, so state left in the parser by a
  // failure would show.
  const char* const cases[][2] = {
      {"acx", "0(a 0(1(_)) 0(c) x)"}, {"aycx", "0(a 0(0(y)) 0(c) x)"}, {"ax", "null"}, {"acyx", "null"},
      {"acx", "0(a 0(1(_)) 0(c) x)"},
  };
  for (const auto& c : cases) EXPECT_EQ(parseShape(parser, c[0]), c[1]) << c[0];
}

// Sets of many items, as a large grammar makes them: the items waiting for
// a symbol are found among thirty others, on a token and on a completion.
TEST(HEarleyParser, WideSetsFindTheItemsWaitingForASymbol) {
  HGrammar* g = new HGrammar();
  auto t = [g](char c) { return new HCharTerminal(*g, static_cast<unsigned char>(c)); };
  HGrammarRule* s = new HGrammarRule(*g);
  for (int i = 0; i < 30; ++i) {
    // Two rules spell a Q, so "aQz" has two derivations.
    const char c = i == 3 || i == 20 ? 'Q' : static_cast<char>('0' + i);
    // The number printed at the root is i. For i = 29 the character is '0' + 29 = 77, which is
    // 'M'. 'Q' is 81, or '0' + 33, so the loop spells it for 3 and 20 alone.
    s->addAlternative(new HGrammarRule(*g, t('a'), t(c)), t('z'));
  }
  g->setStart(s);
  HEarleyParser parser(g);
  // "aQz" fits alternatives 3 and 20, and the lower one is expected. "a3z" fails because i = 3
  // spells Q in place of the digit.
  const char* const cases[][2] = {
      {"a7z", "7(0(a 7) z)"}, {"a1z", "1(0(a 1) z)"}, {"aMz", "29(0(a M) z)"}, {"aQz", "3(0(a Q) z)"},
      {"a3z", "null"},        {"a7y", "null"},        {"az", "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(parseShape(parser, c[0]), c[1]) << c[0];
}

TEST(HEarleyParser, ListsFlattenToOneChildList) {
  struct Case {
    bool open, separator, close;
    const char* input;
    const char* expected;
  };
  // List nodes print type -1, with items and separators side by side. A bracket that the rule does
  // not have leaves an empty leaf in its place, so "a" still has three children. "()" has three as
  // well, with the empty leaf after the closing bracket.
  const Case cases[] = {
      {true, true, true, "(a,a,a)", "-1(( a , a , a ))"},
      {true, true, true, "()", "-1(( ) _)"},
      {true, true, true, "(a)", "-1(( a ))"},
      {false, false, false, "a", "-1(_ a _)"},
      {false, false, false, "aaa", "-1(_ a a a _)"},
      {true, false, true, "(aa)", "-1(( a a ))"},
      {true, true, true, "(a,)", "null"},
      {true, true, true, "(aa)", "null"},
  };
  for (const Case& c : cases) {
    HGrammar* g = new HGrammar();
    HGrammarSymbol* open = c.open ? new HCharTerminal(*g, '(') : nullptr;
    HGrammarSymbol* item = new HCharTerminal(*g, 'a');
    HGrammarSymbol* comma = c.separator ? new HCharTerminal(*g, ',') : nullptr;
    HGrammarSymbol* close = c.close ? new HCharTerminal(*g, ')') : nullptr;
    g->setStart(new HListRule(*g, open, item, comma, close));
    HEarleyParser parser(g);
    EXPECT_EQ(parseShape(parser, c.input), c.expected) << c.input;
  }
}

TEST(HEarleyParser, QuotedLiteralOfWindows1251Bytes) {
  HGrammar* g = new HGrammar();
  g->setStart(new HQuotedStringRule(*g));
  HEarleyParser parser(g);
  // The count of 6 below needs each Cyrillic letter to be a single byte in this source file; in
  // UTF-8 a letter would become two tokens. The doubled apostrophe counts as one item.
  HTokenArray tokens = charTokens("'Пр''я'");
  HTokenArrayReader reader(&tokens);
  std::unique_ptr<HParseNode> node(parser.parse(reader));
  ASSERT_TRUE(node);
  HParseTree tree(*node);
  ASSERT_EQ(tree.childCount(), 6);  // open, four items, close
  // Item alternatives are the bytes 1 to 255 without the apostrophe, then
  // the doubled apostrophe.
  const unsigned char pe = static_cast<unsigned char>("П"[0]);
  // The apostrophe is byte 39. A byte b below it has index b - 1 and one above it b - 2: П is 207
  // in Windows-1251, giving 205. The 254 single bytes take indexes 0 to 253, which leaves 254 for
  // the doubled apostrophe.
  EXPECT_EQ(tree.child(1)->type(), pe - 2);
  EXPECT_STREQ(tree.child(1)->child(0)->text().text(), "П");
  EXPECT_EQ(tree.child(3)->type(), 254);
  EXPECT_STREQ(tree.child(5)->text().text(), "'");
}

TEST(HEarleyParser, LongListsNeedNoDeepStack) {
  HGrammar* g = new HGrammar();
  HGrammarRule* value = new HCharSetRule(*g, "0123456789");
  HListRule* list =
      new HListRule(*g, new HCharTerminal(*g, '('), value, new HCharTerminal(*g, ','), new HCharTerminal(*g, ')'));
  g->setStart(new HGrammarRule(*g, list, new HCharTerminal(*g, ';')));
  HEarleyParser parser(g);
  std::string input = "(";
  for (int i = 0; i < 2000; ++i) input += i ? ",7" : "7";
  input += ");";
  HTokenArray tokens = charTokens(input.c_str());
  HTokenArrayReader reader(&tokens);
  std::unique_ptr<HParseNode> node(parser.parse(reader));
  ASSERT_TRUE(node);
  HParseTree tree(*node);
  ASSERT_EQ(tree.childCount(), 2);
  const HParseTree& items = *tree.child(0);
  // 2000 items, 1999 commas and 2 brackets make 4001 children. Item k, counted from 0, is child 2k
  // + 1: the last is 2 * 1999 + 1 = 3999, and the closing bracket follows at 4000.
  ASSERT_EQ(items.childCount(), 2 * 2000 + 1);
  EXPECT_STREQ(items.child(3999)->child(0)->text().text(), "7");
  EXPECT_EQ(items.child(3999)->type(), 7);
  EXPECT_STREQ(items.child(4000)->text().text(), ")");
}

TEST(HEarleyParser, ParsesLexerTokensAndStopsAtAKeptDelimiter) {
  HLexerDef lexer(" ");
  lexer.addSymbol(new HQuotedStringRule(lexer));  // kind 1
  lexer.addSymbol(new HIdentifierRule(lexer));    // kind 2
  lexer.addChar('=');                             // kind 3
  HLexerTokenizer tokenizer(lexer);

  HGrammar* g = new HGrammar();
  // Terminals match token kinds, so this rule uses the lexer's numbers: 2, 3, 1 is identifier,
  // equals sign, quoted literal.
  g->setStart(new HGrammarRule(*g, new HCharTerminal(*g, 2), new HCharTerminal(*g, 3), new HCharTerminal(*g, 1)));
  HEarleyParser parser(g);

  HStringReader reader("name = 'Привет, мир'");
  tokenizer.setInput(&reader);
  std::unique_ptr<HParseNode> node(parser.parse(tokenizer));
  ASSERT_TRUE(node);
  HParseTree tree(*node);
  EXPECT_EQ(shape(tree), "0(name = 'Привет, мир')");
  EXPECT_EQ(stripQuotes(tree.child(2)->text().text()).equals("Привет, мир"), true);

  tokenizer.setKeepDelimiters(true);
  HStringReader second("name = 'x'");
  tokenizer.setInput(&second);
  node.reset(parser.parse(tokenizer));
  EXPECT_FALSE(node);  // the blank ends the input after "name"
  EXPECT_EQ(parser.tokens().count(), 2);
  // Both readers are declared after the tokenizer and are destroyed before it, so the input is
  // detached while they still exist.
  tokenizer.setInput(nullptr);
}

namespace {

// Every node's type and text ("~" for a null text), children in brackets.
std::string fullShape(const HParseTree& tree) {
  // Stricter than shape(): it tells a null text from an empty one and also prints the texts of
  // inner nodes.
  std::string out = std::to_string(tree.type()) + ":" + (tree.text().text() ? tree.text().text() : "~");
  if (tree.childCount() == 0) return out;
  out += "[";
  for (int i = 0; i < tree.childCount(); ++i) out += (i ? " " : "") + fullShape(*tree.child(i));
  return out + "]";
}

// Parses the same tokens twice with one parser, each time through a fresh reader. The tree made
// from the parse nodes is returned and the direct one goes to the out parameter; a failed parse
// gives "null" in either place.
std::string bothWays(HEarleyParser& parser, const std::string& input, std::string& direct) {
  HTokenArray tokens = charTokens(input.c_str());
  HTokenArrayReader first(&tokens);
  std::unique_ptr<HParseNode> node(parser.parse(first));
  HTokenArrayReader second(&tokens);
  std::unique_ptr<HParseTree> tree(parser.parseTree(second));
  direct = tree ? fullShape(*tree) : "null";
  return node ? fullShape(HParseTree(*node)) : "null";
}

HEarleyParser* listParser(bool open, bool separator, bool close) {
  HGrammar* g = new HGrammar();
  g->setStart(new HListRule(*g, open ? new HCharTerminal(*g, '(') : nullptr, new HCharTerminal(*g, 'a'),
                            separator ? new HCharTerminal(*g, ',') : nullptr,
                            close ? new HCharTerminal(*g, ')') : nullptr));
  return new HEarleyParser(g);
}

// Lists of lists and optional parts: s = [ (a|b)? {l ;} ], l = ( item , ... ).
HEarleyParser* nestedParser() {
  HGrammar* g = new HGrammar();
  auto t = [g](char c) { return new HCharTerminal(*g, static_cast<unsigned char>(c)); };
  HGrammarRule* item = new HCharSetRule(*g, "ab");
  HListRule* inner = new HListRule(*g, t('('), new HOptionalRule(*g, item), t(','), t(')'));
  HListRule* outer = new HListRule(*g, nullptr, inner, t(';'), nullptr);
  HGrammarRule* start = new HGrammarRule(*g, new HKeywordRule(*g, "ab", false), outer);
  start->addAlternative(outer);
  g->setStart(start);
  return new HEarleyParser(g);
}

}  // namespace

// The tree built straight from the derivation is the one built from the
// parse nodes, for every input up to a few tokens over each grammar's
// alphabet, whether it parses or not.
TEST(HEarleyParser, TreeStraightFromTheDerivationEqualsTheOneFromTheParseNodes) {
  struct Grammar {
    HEarleyParser* parser;
    const char* alphabet;
    int longest;
  };
  HGrammar* self = new HGrammar();
  HGrammarRule* x = new HGrammarRule(*self);
  // This grammar derives itself both alone and in pairs, so a run of a's has endlessly many
  // derivations; both ways must still choose the same one.
  x->addAlternative(x);
  x->addAlternative(new HCharTerminal(*self, 'a'));
  x->addAlternative(x, x);
  self->setStart(x);
  HGrammar* quoted = new HGrammar();
  quoted->setStart(new HQuotedStringRule(*quoted));
  // The length limits bound the work: 4 characters up to length 6 give 5461 words, and the nested
  // grammar's 7 up to length 5 give 19608.
  std::vector<Grammar> grammars{{expressions(), "n+()", 6},
                                {new HEarleyParser(self), "ab", 8},
                                {new HEarleyParser(quoted), "'x", 9},
                                {nestedParser(), "ab(,);A", 5}};
  // The bits of kind switch the parts on: 5 is binary 101, a list with brackets and no separator.
  for (int kind = 0; kind < 8; ++kind) grammars.push_back({listParser(kind & 1, kind & 2, kind & 4), "(a,)", 6});
  for (Grammar& grammar : grammars) {
    std::unique_ptr<HEarleyParser> parser(grammar.parser);
    const std::string alphabet = grammar.alphabet;
    int parsed = 0;
    // Every word of each length in turn, as a number in the alphabet's base.
    for (int length = 0; length <= grammar.longest; ++length) {
      std::vector<std::size_t> digits(static_cast<std::size_t>(length), 0);
      for (;;) {
        std::string input;
        for (std::size_t d : digits) input += alphabet[d];
        std::string direct;
        const std::string fromNodes = bothWays(*parser, input, direct);
        ASSERT_EQ(direct, fromNodes) << grammar.alphabet << " \"" << input << "\"";
        if (fromNodes != "null") ++parsed;
        // Adds one with carry, the first digit being the least significant: over "n+()", the
        // digits {3, 0} for ")n" become {0, 1} for "n+". When the carry runs past the last digit,
        // every word of this length has been tried. Length 0 stops here at once, after the empty
        // word.
        std::size_t d = 0;
        while (d < digits.size() && ++digits[d] == alphabet.size()) digits[d++] = 0;
        if (d == digits.size()) break;
      }
    }
    // Two failed parses also compare equal, so this makes sure that the comparison has met real
    // trees.
    EXPECT_GT(parsed, 0) << grammar.alphabet;
  }
}

TEST(HParseTree, TokenNodeHasNoChildren) {
  HParseNode node;
  node.setText("abc");
  node.setCount(1);
  HParseTree tree(node);
  EXPECT_EQ(tree.type(), -1);
  EXPECT_STREQ(tree.text().text(), "abc");
  EXPECT_EQ(tree.childCount(), 0);
  HParseNode copy(node);
  EXPECT_STREQ(copy.text().text(), "abc");
}

TEST(HParseTree, TextReplacedInPlaceLeavesTheParseNodeAlone) {
  HParseNode node;
  node.setText("abc");
  HParseTree tree(node);
  tree.setText(HString("ABC"));
  EXPECT_STREQ(tree.text().text(), "ABC");
  EXPECT_STREQ(node.text().text(), "abc");
}
