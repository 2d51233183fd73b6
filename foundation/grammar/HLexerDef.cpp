/*
 * Gathers a lexer's token alternatives under one start rule and numbers their symbols in a row, so
 * that a scanned kind identifies its alternative.
 */
#include "foundation/grammar/HLexerDef.h"

#include "foundation/grammar/HGrammarRule.h"

HLexerDef::HLexerDef(const char* delimiters) {
  HGrammarSymbol* delimiterSet = new HCharSetRule(*this, delimiters);
  tokenRule_ = new HGrammarRule(*this, delimiterSet);
  setStart(tokenRule_);
}

void HLexerDef::addWord(const char* word, bool caseSensitive) {
  tokenRule_->addAlternative(new HKeywordRule(*this, word, caseSensitive));
}

void HLexerDef::addChar(char c) {
  tokenRule_->addAlternative(new HGrammarRule(*this, new HCharTerminal(*this, static_cast<unsigned char>(c))));
}

void HLexerDef::addSymbol(HGrammarSymbol* symbol) { tokenRule_->addAlternative(symbol); }

int HLexerDef::numberTokenKinds() {
  int n = tokenRule_->alternativeCount();
  kindBase_ = nextId();
  advanceNextId(n);
  // With kindBase_ 300 and three alternatives, the delimiter set gets 300 and the tokens 301 and
  // 302.
  for (int i = 0; i < n; ++i) renumber(tokenRule_->alternative(i)->at(0), kindBase_ + i);
  return n;
}
