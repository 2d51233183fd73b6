#pragma once

#include "foundation/grammar/HGrammar.h"

// A nonterminal with alternatives, each a sequence of symbols (not owned:
// the grammar owns every symbol).
class HGrammarRule : public HGrammarSymbol {
 public:
  using Alternative = HPtrArray<HGrammarSymbol>;

  // The given symbols, nulls skipped, form the first alternative; with none
  // the rule starts without alternatives.
  explicit HGrammarRule(HGrammar& grammar, HGrammarSymbol* s1 = nullptr, HGrammarSymbol* s2 = nullptr,
                        HGrammarSymbol* s3 = nullptr, HGrammarSymbol* s4 = nullptr, HGrammarSymbol* s5 = nullptr,
                        HGrammarSymbol* s6 = nullptr, HGrammarSymbol* s7 = nullptr, HGrammarSymbol* s8 = nullptr);

  // Nulls are skipped; an alternative left empty is not added.
  void addAlternative(HGrammarSymbol* s1, HGrammarSymbol* s2 = nullptr, HGrammarSymbol* s3 = nullptr,
                      HGrammarSymbol* s4 = nullptr, HGrammarSymbol* s5 = nullptr, HGrammarSymbol* s6 = nullptr,
                      HGrammarSymbol* s7 = nullptr, HGrammarSymbol* s8 = nullptr, HGrammarSymbol* s9 = nullptr,
                      HGrammarSymbol* s10 = nullptr);
  void addAlternative(const HPtrArray<HGrammarSymbol>& symbols);

  int alternativeCount() const { return alternatives_.count(); }
  const Alternative* alternative(int i) const { return alternatives_[i]; }
  // The index of the first alternative whose symbol ids are these; -1 when
  // none is.
  int findAlternative(const std::int32_t* ids, int n) const;

  void addProductions(HProductionList& list) override;
  bool inlineProductions(HProductionList& list, int index) override;
  void buildParse(HGrammar& grammar, HParseNode& node, const HDerivationNode& derivation,
                  const HTokenArray& tokens) override;
  void buildTree(HParseTree::Builder& builder, HParseTree& tree, const HDerivationNode& derivation) override;

 private:
  void addFrom(std::initializer_list<HGrammarSymbol*> symbols);

  HPtrArray<Alternative> alternatives_{HPtrArrayBase::kOwning, 10, 10};
};

// One alternative per character of a text, in text order.
class HCharSetRule : public HGrammarRule {
 public:
  HCharSetRule(HGrammar& grammar, const char* text);
};

// A word: its characters in order; without case sensitivity each ASCII
// letter matches its lower- and upper-case form.
class HKeywordRule : public HGrammarRule {
 public:
  HKeywordRule(HGrammar& grammar, const char* word, bool caseSensitive);
};

// The symbol or nothing.
class HOptionalRule : public HGrammarRule {
 public:
  HOptionalRule(HGrammar& grammar, HGrammarSymbol* symbol);
};
