#include "foundation/grammar/HWordTokenizer.h"

#include "foundation/grammar/HGrammar.h"
#include "foundation/grammar/HGrammarRule.h"

HWordTokenizer::HWordTokenizer(HCharStream* reader, const char* delimiters) : HGrammarTokenizer(reader) {
  // One token kind: a run of one or more delimiters. The grammar is needed
  // only to build the automaton.
  HGrammar grammar;
  HCharSetRule* delimiter = new HCharSetRule(grammar, delimiters ? delimiters : "");
  HGrammarRule* run = new HGrammarRule(grammar, delimiter);
  run->addAlternative(delimiter, run);
  grammar.setStart(new HGrammarRule(grammar, run));
  buildAutomaton(&grammar);
}

HToken& HWordTokenizer::nextWord(HToken& word) {
  for (;;) {
    word = nextToken();
    if (word.kind == 0 || word.text.text() == nullptr) return word;
  }
}
