#pragma once

#include "foundation/grammar/HGrammar.h"

class HGrammarRule;

// A grammar that declares a lexer: its start rule has one alternative per
// token kind, each a single symbol; alternative 0 is the delimiter set.
class HLexerDef : public HGrammar {
 public:
  explicit HLexerDef(const char* delimiters);

  HGrammarRule* tokenRule() const { return tokenRule_; }
  std::int32_t kindBase() const { return kindBase_; }

  void addWord(const char* word, bool caseSensitive);
  void addChar(char c);
  // A rule built on this grammar (a quoted-string or identifier rule...).
  void addSymbol(HGrammarSymbol* symbol);
  // Gives the first symbol of alternative i the id kindBase + i, kindBase
  // being the next free id; returns the number of alternatives. Every call
  // numbers afresh.
  int numberTokenKinds();

 private:
  HGrammarRule* tokenRule_;
  std::int32_t kindBase_ = 0;
};
