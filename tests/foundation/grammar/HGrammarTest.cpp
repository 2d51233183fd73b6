/*
 * Checks the numbers that grammar symbols get and the productions derived from them. Production
 * lists are compared as text, in which characters appear as their codes, rules as ids from 258 up
 * and 256 as the empty body. The parser form keeps the bodies of plain rules as written; the
 * scanner form splits them into right-linear productions and reports through isRegular() when it
 * cannot. Ids follow the order of construction, so moving the lines that create symbols changes
 * the expected text.
 */
#include "foundation/grammar/HGrammar.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/grammar/HGrammarRule.h"
#include "foundation/grammar/HLexerDef.h"
#include "foundation/grammar/HListRule.h"
#include "foundation/grammar/HProductionList.h"

namespace {

std::string allProductions(const HProductionList& list) {
  std::string text;
  for (int i = 0; i < list.count(); ++i) {
    if (i) text += "; ";
    text += list.productionText(i).text();
  }
  return text;
}

}  // namespace

TEST(HGrammar, SymbolsTakeIdsAndAreFoundByThem) {
  HGrammar grammar;
  HGrammarSymbol* a = new HGrammarSymbol(grammar);
  HGrammarSymbol* b = new HGrammarSymbol(grammar);
  HCharTerminal* x1 = new HCharTerminal(grammar, 'x');
  HCharTerminal* x2 = new HCharTerminal(grammar, 'x');
  EXPECT_EQ(a->id(), 258);
  EXPECT_EQ(b->id(), 259);
  // The terminals use their character code as id and take nothing from the counter, which the
  // first two symbols moved from 258 to 260.
  EXPECT_EQ(grammar.nextId(), 260);
  EXPECT_EQ(grammar.findSymbol(259), b);
  EXPECT_EQ(grammar.findSymbol('x'), x1);
  EXPECT_EQ(grammar.findSymbol(300), nullptr);
  // Two symbols share the id 'x' and the lookup gives the first. Once that one moves to 400, the
  // same lookup must reach the second.
  grammar.renumber(x1, 400);
  EXPECT_EQ(grammar.findSymbol('x'), x2);
  EXPECT_EQ(grammar.findSymbol(400), x1);
  EXPECT_EQ(grammar.symbols().count(), 4);
}

TEST(HGrammarRule, NullSymbolsAddNoAlternative) {
  HGrammar grammar;
  HGrammarRule* rule = new HGrammarRule(grammar);
  EXPECT_EQ(rule->alternativeCount(), 0);
  rule->addAlternative(nullptr, nullptr, nullptr);
  EXPECT_EQ(rule->alternativeCount(), 0);
  HGrammarSymbol* a = new HCharTerminal(grammar, 'a');
  rule->addAlternative(nullptr, a, nullptr, a);
  ASSERT_EQ(rule->alternativeCount(), 1);
  EXPECT_EQ(rule->alternative(0)->count(), 2);
}

TEST(HGrammarRule, ParserProductionsInAlternativeAndSymbolOrder) {
  HGrammar grammar;
  HGrammarSymbol* a = new HCharTerminal(grammar, 1);
  HGrammarSymbol* b = new HCharTerminal(grammar, 2);
  HGrammarRule* inner = new HGrammarRule(grammar, b);
  HGrammarRule* top = new HGrammarRule(grammar, a, inner);
  top->addAlternative(b);
  HOptionalRule* optional = new HOptionalRule(grammar, a);
  grammar.setStart(top);
  HParserProductions list(grammar);
  // inner is 258, top 259 and optional 260. The start rule's productions come first although its
  // id is not the lowest, and optional is listed although the start rule does not reach it.
  EXPECT_EQ(allProductions(list), "259 => 1 258; 259 => 2; 258 => 2; 260 => 1; 260 => 256");
  EXPECT_TRUE(list.hasProductionsFor(optional->id()));
  EXPECT_FALSE(list.hasProductionsFor(999));
  EXPECT_EQ(list.startSymbol(), top->id());
}

TEST(HListRule, ProductionsLeaveOutNullParts) {
  HGrammar grammar;
  HGrammarSymbol* open = new HCharTerminal(grammar, '(');
  HGrammarSymbol* item = new HCharTerminal(grammar, 'i');
  HGrammarSymbol* comma = new HCharTerminal(grammar, ',');
  HListRule* list = new HListRule(grammar, open, item, comma, nullptr);
  grammar.setStart(list);
  // Traced for "(i,i": 258 gives 40 259, then 259 gives 105 260, 260 gives 44 105 260, and the
  // last 260 ends with the empty 256.
  HParserProductions productions(grammar);
  // A = 259, B = 260.
  EXPECT_EQ(allProductions(productions),
            "258 => 40 259; 259 => 105; 259 => 256; 259 => 105 260; 260 => 44 105 260; 260 => 256");
}

TEST(HScannerProductions, SplitsIntoRightLinearProductions) {
  HGrammar grammar;
  HGrammarRule* rule = new HGrammarRule(grammar, new HCharTerminal(grammar, 'a'), new HCharTerminal(grammar, 'b'),
                                        new HCharTerminal(grammar, 'c'));
  grammar.setStart(rule);
  // Each symbol but the last gets a production that names a new rule for the rest, here 259 for
  // "bc" and 260 for "c".
  HScannerProductions list(grammar);
  EXPECT_TRUE(list.isRegular());
  EXPECT_EQ(allProductions(list), "258 => 97 259; 259 => 98 260; 260 => 99");
}

TEST(HScannerProductions, QuotedListAndKeywordsAreRegular) {
  HLexerDef lexer(" ");
  HGrammarSymbol* apostrophe1 = new HCharTerminal(lexer, '\'');
  HGrammarSymbol* apostrophe2 = new HCharTerminal(lexer, '\'');
  lexer.addSymbol(new HListRule(lexer, apostrophe1, new HCharSetRule(lexer, "x"), nullptr, apostrophe2));
  lexer.addWord("Go", false);
  lexer.addSymbol(new HQuotedStringRule(lexer));
  lexer.addSymbol(new HIdentifierRule(lexer));
  HScannerProductions list(lexer);
  EXPECT_TRUE(list.isRegular());
  for (int i = 0; i < list.count(); ++i) {
    // p[0] is the head, so a production of size 3 must be a terminal followed by a nonterminal,
    // which is the right-linear form.
    const HProduction& p = list.at(i);
    ASSERT_LE(p.size(), 3u) << list.productionText(i).text();
    if (p.size() == 3) {
      EXPECT_LT(p[1], kFirstNonterminal) << list.productionText(i).text();
      EXPECT_GE(p[2], kFirstNonterminal) << list.productionText(i).text();
    }
  }
}

TEST(HScannerProductions, RefusesLeftRecursion) {
  // X = X a | a, directly and through another rule.
  HGrammar direct;
  HGrammarRule* x = new HGrammarRule(direct);
  x->addAlternative(x, new HCharTerminal(direct, 'a'));
  x->addAlternative(new HCharTerminal(direct, 'a'));
  direct.setStart(new HGrammarRule(direct, x, new HCharTerminal(direct, ';')));
  EXPECT_FALSE(HScannerProductions(direct).isRegular());

  HGrammar indirect;
  HGrammarRule* p = new HGrammarRule(indirect);
  HGrammarRule* q = new HGrammarRule(indirect, p, new HCharTerminal(indirect, 'b'));
  // p gets its alternatives after q has been built from it, which closes the cycle p => q a => p b
  // a.
  p->addAlternative(q, new HCharTerminal(indirect, 'a'));
  p->addAlternative(new HCharTerminal(indirect, 'a'));
  indirect.setStart(new HGrammarRule(indirect, p, new HCharTerminal(indirect, ';')));
  EXPECT_FALSE(HScannerProductions(indirect).isRegular());

  // A list that opens with a rule that is the list again.
  HGrammar list;
  HGrammarRule* wrapper = new HGrammarRule(list);
  HListRule* self = new HListRule(list, wrapper, new HCharTerminal(list, 'a'), nullptr, nullptr);
  wrapper->addAlternative(self);
  list.setStart(new HGrammarRule(list, self, new HCharTerminal(list, ';')));
  EXPECT_FALSE(HScannerProductions(list).isRegular());
}

TEST(HScannerProductions, RefusesGrammarsThatGrowWithoutBound) {
  // R(k) = R(k-1) | R(k-1) x doubles the inlined productions per level.
  HGrammar grammar;
  HGrammarSymbol* r = new HCharTerminal(grammar, 'a');
  // Twenty-four doublings would reach 16,777,216 productions, so the list has to give up early;
  // the last check lets the count pass the limit by at most 64.
  for (int k = 0; k < 24; ++k) {
    HGrammarRule* next = new HGrammarRule(grammar, r);
    next->addAlternative(r, new HCharTerminal(grammar, 'x'));
    r = next;
  }
  grammar.setStart(new HGrammarRule(grammar, r, new HCharTerminal(grammar, ';')));
  HScannerProductions list(grammar);
  EXPECT_FALSE(list.isRegular());
  EXPECT_LE(list.count(), HScannerProductions::kMaxProductions + 64);
}

TEST(HLexerDef, NumbersTokenKindsAfresh) {
  HLexerDef lexer(" \t");
  lexer.addWord("one", true);
  lexer.addWord("two", false);
  lexer.addChar('+');
  int base = lexer.nextId();
  // Three tokens were added but four kinds are counted: the delimiters given to the constructor
  // make up the other one.
  EXPECT_EQ(lexer.numberTokenKinds(), 4);
  EXPECT_EQ(lexer.kindBase(), base);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lexer.tokenRule()->alternative(i)->at(0)->id(), base + i);
    EXPECT_EQ(lexer.findSymbol(base + i), lexer.tokenRule()->alternative(i)->at(0));
  }
  EXPECT_EQ(lexer.nextId(), base + 4);
  // A second numbering does not reuse the first four numbers: it starts at base + 4 and ends at
  // base + 7.
  lexer.numberTokenKinds();
  EXPECT_EQ(lexer.kindBase(), base + 4);
  EXPECT_EQ(lexer.tokenRule()->alternative(3)->at(0)->id(), base + 7);
  EXPECT_EQ(lexer.start(), lexer.tokenRule());
}

TEST(HGrammar, StripQuotes) {
  EXPECT_STREQ(stripQuotes("'it''s'").text(), "it''s");
  EXPECT_STREQ(stripQuotes("''").text(), "");
  // A lone quote and a null pointer must both give an empty text and not a null one, as
  // EXPECT_STREQ tells the two apart.
  EXPECT_STREQ(stripQuotes("'").text(), "");
  EXPECT_STREQ(stripQuotes(nullptr).text(), "");
}
