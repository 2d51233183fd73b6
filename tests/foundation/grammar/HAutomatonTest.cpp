/*
 * Drives byte-by-byte automata, first wired by hand and then built from grammars. A step looks up
 * the current state, returns an output number and moves on; the builders decide what those outputs
 * are. For tokens, words are added, their kinds are numbered, and only then is the automaton built
 * and stepped. A grammar that cannot be turned into an automaton yields a null pointer, so
 * successful builds are asserted before use.
 */
#include "foundation/grammar/HAutomaton.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/grammar/HAutomatonBuilder.h"
#include "foundation/grammar/HGrammarRule.h"
#include "foundation/grammar/HLexerDef.h"
#include "foundation/grammar/HProductionList.h"

namespace {

// Takes ownership of the built automaton, or holds null when the builder refuses. The productions
// and the builder are locals, so the automaton has to remain usable after they are gone.
std::unique_ptr<HAutomaton> buildTokens(HGrammar& grammar) {
  HScannerProductions productions(grammar);
  HTokenAutomatonBuilder builder(productions);
  return std::unique_ptr<HAutomaton>(builder.build());
}

}  // namespace

TEST(HAutomaton, StepOutsideTheStatesDoesNothing) {
  HAutomaton automaton;
  // Naming state 2 as the target creates the states up to it, so there are three although only
  // state 0 has a transition.
  automaton.addTransition(0, 'a', 2, 1);
  EXPECT_EQ(automaton.stateCount(), 3);
  automaton.setCurrent(5);
  EXPECT_EQ(automaton.step('a'), 0);
  EXPECT_EQ(automaton.current(), 5);
  automaton.setCurrent(-1);
  EXPECT_EQ(automaton.step('a'), 0);
  EXPECT_EQ(automaton.current(), -1);
  automaton.setCurrent(0);
  EXPECT_EQ(automaton.step('a'), 1);
  EXPECT_EQ(automaton.current(), 2);
}

TEST(HAutomaton, TransitionsAndDefaults) {
  HAutomaton automaton;
  automaton.addTransition(0, 'a', 1, 1);
  automaton.addTransition(0, 0xE9, 1, 4);  // a Windows-1251 letter is a byte like any other
  automaton.addTransition(2, 'b', 7, 2);
  EXPECT_EQ(automaton.stateCount(), 8);
  for (int s = 3; s < 8; ++s) EXPECT_EQ(automaton.state(s)->transitionCount(), 0);
  automaton.addTransition(2, 'b', 3, 5);  // replaces
  EXPECT_EQ(automaton.state(2)->transitionCount(), 1);
  // A negative state is ignored. The count of 10 below comes from the default's target, state 9.
  automaton.addTransition(-1, 'b', 3, 5);
  automaton.setDefault(1, 9, 6);
  EXPECT_EQ(automaton.stateCount(), 10);
  HAutomatonState::Move m = automaton.peek(2, 'b');
  EXPECT_EQ(m.next, 3);
  EXPECT_EQ(m.output, 5);
  // State 1 has no transition for this byte, so its default answers; state 20 does not exist and
  // gives 0, 0.
  m = automaton.peek(1, 'z');
  EXPECT_EQ(m.next, 9);
  EXPECT_EQ(m.output, 6);
  m = automaton.peek(0, 0xE9);
  EXPECT_EQ(m.output, 4);
  m = automaton.peek(20, 'a');
  EXPECT_EQ(m.next, 0);
  EXPECT_EQ(m.output, 0);
  HAutomaton copy(automaton);
  copy.setCurrent(2);
  EXPECT_EQ(copy.step('b'), 5);
}

TEST(HTokenAutomatonBuilder, OneWord) {
  HLexerDef lexer("");
  lexer.addWord("ab", true);
  lexer.numberTokenKinds();
  auto automaton = buildTokens(lexer);
  ASSERT_TRUE(automaton);
  // Kinds follow the order in which words are added: the first gets kindBase() + 1, the second
  // kindBase() + 2.
  const int kind = lexer.kindBase() + 1;
  // Output 1 means the word is still incomplete. After the last letter nothing longer can follow,
  // so the kind is returned at once.
  EXPECT_EQ(automaton->step('a'), 1);
  EXPECT_EQ(automaton->step('b'), kind);
  EXPECT_NE(automaton->current(), 0);
  automaton->setCurrent(2);
  EXPECT_EQ(automaton->step('x'), 0);
  EXPECT_EQ(automaton->current(), 0);
}

TEST(HTokenAutomatonBuilder, PrefixWordEndsWithItsOwnKind) {
  HLexerDef lexer("");
  lexer.addWord("a", true);
  lexer.addWord("ab", true);
  lexer.numberTokenKinds();
  auto automaton = buildTokens(lexer);
  ASSERT_TRUE(automaton);
  // Output 2 instead of 1 marks a place where a word is complete but a longer one is still
  // possible.
  EXPECT_EQ(automaton->step('a'), 2);
  // Saving the state lets both continuations be tried from the same place.
  std::int32_t afterA = automaton->current();
  EXPECT_EQ(automaton->step('b'), lexer.kindBase() + 2);
  automaton->setCurrent(afterA);
  // The shorter word has been read completely: its kind ends the token.
  EXPECT_EQ(automaton->step('x'), lexer.kindBase() + 1);
  EXPECT_EQ(automaton->current(), 0);
}

TEST(HTokenAutomatonBuilder, RefusesNonterminalSharedByTwoKinds) {
  HLexerDef lexer(" ");
  // The same nonterminal is reachable from two token kinds, so its states could not tell which
  // kind to report.
  HGrammarSymbol* digits = new HCharSetRule(lexer, "0123456789");
  lexer.addSymbol(new HGrammarRule(lexer, digits));
  lexer.addSymbol(new HOptionalRule(lexer, digits));
  lexer.numberTokenKinds();
  EXPECT_FALSE(buildTokens(lexer));
}

TEST(HTokenAutomatonBuilder, RefusesProductionsThatAreNotRightLinear) {
  HGrammar grammar;
  HGrammarRule* x = new HGrammarRule(grammar);
  // The rule refers to itself in front of the terminal, whereas a right-linear production allows a
  // nonterminal only at its end.
  x->addAlternative(x, new HCharTerminal(grammar, 'a'));
  grammar.setStart(new HGrammarRule(grammar, x, new HCharTerminal(grammar, ';')));
  EXPECT_FALSE(buildTokens(grammar));
  HGrammar empty;
  EXPECT_FALSE(buildTokens(empty));
}

TEST(HAutomatonBuilder, BaseOutputs) {
  HGrammar grammar;
  grammar.setStart(new HGrammarRule(grammar, new HCharTerminal(grammar, 'a'), new HCharTerminal(grammar, 'b')));
  HScannerProductions productions(grammar);
  HAutomatonBuilder builder(productions);
  std::unique_ptr<HAutomaton> automaton(builder.build());
  ASSERT_TRUE(automaton);
  EXPECT_EQ(automaton->step('a'), 1);
  EXPECT_EQ(automaton->step('b'), 1);
  // With the base builder, the byte after the finished rule gives 3 and leads to state 1, unlike
  // the token automata above, which report a kind and go back to state 0.
  EXPECT_EQ(automaton->step('c'), 3);
  EXPECT_EQ(automaton->current(), 1);
}
