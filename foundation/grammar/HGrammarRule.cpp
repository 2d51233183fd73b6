/*
 * Turns rules, each a list of alternative symbol sequences, into productions of ids, and later
 * maps a derivation back to the alternative it came from. The way back compares the child symbols'
 * ids with each alternative, so ids must not change between the two steps. The character set,
 * keyword and optional rules only build alternatives in their constructors and leave the rest to
 * the base rule.
 */
#include "foundation/grammar/HGrammarRule.h"

#include "foundation/grammar/HEarleyParser.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/grammar/HProductionList.h"

HGrammarRule::HGrammarRule(HGrammar& grammar, HGrammarSymbol* s1, HGrammarSymbol* s2, HGrammarSymbol* s3,
                           HGrammarSymbol* s4, HGrammarSymbol* s5, HGrammarSymbol* s6, HGrammarSymbol* s7,
                           HGrammarSymbol* s8)
    : HGrammarSymbol(grammar) {
  addFrom({s1, s2, s3, s4, s5, s6, s7, s8});
}

void HGrammarRule::addAlternative(HGrammarSymbol* s1, HGrammarSymbol* s2, HGrammarSymbol* s3, HGrammarSymbol* s4,
                                  HGrammarSymbol* s5, HGrammarSymbol* s6, HGrammarSymbol* s7, HGrammarSymbol* s8,
                                  HGrammarSymbol* s9, HGrammarSymbol* s10) {
  addFrom({s1, s2, s3, s4, s5, s6, s7, s8, s9, s10});
}

void HGrammarRule::addAlternative(const HPtrArray<HGrammarSymbol>& symbols) {
  Alternative* alternative = new Alternative(0, 10, 10);
  for (int i = 0; i < symbols.count(); ++i) {
    if (symbols[i]) alternative->add(symbols[i]);
  }
  // An empty sequence is dropped rather than stored; a rule that may match nothing says so with a
  // terminal of kEmptySymbol, as HOptionalRule does.
  if (alternative->count() == 0) {
    delete alternative;
    return;
  }
  alternatives_.add(alternative);
}

void HGrammarRule::addFrom(std::initializer_list<HGrammarSymbol*> symbols) {
  Alternative* alternative = new Alternative(0, 10, 10);
  for (HGrammarSymbol* symbol : symbols) {
    if (symbol) alternative->add(symbol);
  }
  if (alternative->count() == 0) {
    delete alternative;
    return;
  }
  alternatives_.add(alternative);
}

// Compares ids, not symbol objects, since several terminals may share an id. Of two alternatives
// with equal ids the lower index wins.
int HGrammarRule::findAlternative(const std::int32_t* ids, int n) const {
  for (int a = 0; a < alternatives_.count(); ++a) {
    const Alternative* alternative = alternatives_[a];
    if (alternative->count() != n) continue;
    int k = 0;
    while (k < n && alternative->at(k)->id() == ids[k]) ++k;
    if (k == n) return a;
  }
  return -1;
}

void HGrammarRule::addProductions(HProductionList& list) {
  for (int a = 0; a < alternatives_.count(); ++a) {
    const Alternative* alternative = alternatives_[a];
    // The left-hand id comes first, then the right-hand side: rule 258 with the alternative (97,
    // 259) gives {258, 97, 259}.
    HProduction production{id()};
    for (int k = 0; k < alternative->count(); ++k) production.push_back(alternative->at(k)->id());
    list.add(std::move(production));
  }
}

bool HGrammarRule::inlineProductions(HProductionList& list, int index) {
  if (alternatives_.count() == 0) return false;
  // A copy, because the first alternative replaces the production at index while the later ones
  // still need its left side and tail.
  const HProduction original = list.at(index);
  for (int a = 0; a < alternatives_.count(); ++a) {
    const Alternative* alternative = alternatives_[a];
    HProduction production{original[0]};
    for (int k = 0; k < alternative->count(); ++k) production.push_back(alternative->at(k)->id());
    // Skips the left side and the inlined symbol, so the production must have at least two
    // entries. With {260, 259, 98} and alternatives (97) and (99, 100) of 259, the results are
    // {260, 97, 98} in place and {260, 99, 100, 98} as a variant.
    production.insert(production.end(), original.begin() + 2, original.end());
    if (a == 0) {
      list.replace(index, std::move(production));
    } else {
      list.addVariant(std::move(production), index);
    }
  }
  return true;
}

void HGrammarRule::buildParse(HGrammar& grammar, HParseNode& node, const HDerivationNode& derivation,
                              const HTokenArray& tokens) {
  // The base sets symbol and count; the loop below adds which alternative each child list matches.
  HGrammarSymbol::buildParse(grammar, node, derivation, tokens);
  // Most alternatives are short: their ids need no heap block.
  constexpr std::size_t kShort = 16;
  std::int32_t shortIds[kShort] = {};
  std::vector<std::int32_t> longIds;
  for (int a = 0; a < node.alternativeCount() && a < derivation.alternativeCount(); ++a) {
    const HDerivationNode::Children children = derivation.alternative(a);
    std::int32_t* ids = shortIds;
    // Sixteen children still fit the local array; from seventeen on the vector holds the ids, and
    // is reused by later alternatives.
    if (children.size() > kShort) {
      longIds.resize(children.size());
      ids = longIds.data();
    }
    for (std::size_t c = 0; c < children.size(); ++c) ids[c] = children[c]->symbol();
    node.alternative(a)->setAlternative(findAlternative(ids, static_cast<int>(children.size())));
  }
}

void HGrammarRule::buildTree(HParseTree::Builder& builder, HParseTree& tree, const HDerivationNode& derivation) {
  HGrammarSymbol::buildTree(builder, tree, derivation);
  if (derivation.alternativeCount() == 0) return;
  const HDerivationNode::Children children = derivation.alternative(0);
  constexpr std::size_t kShort = 16;
  std::int32_t shortIds[kShort] = {};
  std::vector<std::int32_t> longIds;
  std::int32_t* ids = shortIds;
  if (children.size() > kShort) {
    longIds.resize(children.size());
    ids = longIds.data();
  }
  for (std::size_t c = 0; c < children.size(); ++c) ids[c] = children[c]->symbol();
  // The type is the alternative's index, so reordering a rule's alternatives changes the types in
  // its trees; -1 means no alternative matched.
  builder.setType(tree, findAlternative(ids, static_cast<int>(children.size())));
}

HCharSetRule::HCharSetRule(HGrammar& grammar, const char* text) : HGrammarRule(grammar) {
  if (!text) return;
  for (const char* c = text; *c; ++c) {
    // The cast keeps bytes above 127 positive: where char is signed they would be negative, and
    // HCharTerminal turns a negative id into 0.
    addAlternative(new HCharTerminal(grammar, static_cast<unsigned char>(*c)));
  }
}

HKeywordRule::HKeywordRule(HGrammar& grammar, const char* word, bool caseSensitive) : HGrammarRule(grammar) {
  if (!word) return;
  // Holds the symbols only until addAlternative copies the pointers; the grammar owns them.
  HPtrArray<HGrammarSymbol> sequence(0, 10, 10);
  for (const char* c = word; *c; ++c) {
    unsigned char ch = static_cast<unsigned char>(*c);
    if (caseSensitive) {
      sequence.add(new HCharTerminal(grammar, ch));
      continue;
    }
    unsigned char lower = ch >= 'A' && ch <= 'Z' ? static_cast<unsigned char>(ch + 32) : ch;
    unsigned char upper = ch >= 'a' && ch <= 'z' ? static_cast<unsigned char>(ch - 32) : ch;
    // Each character gets a rule of its own with a fresh nonterminal id, so "ab" becomes a
    // sequence of two rules, (a or A) then (b or B). A character that is no ASCII letter gets two
    // alternatives with the same id.
    HGrammarRule* letter = new HGrammarRule(grammar, new HCharTerminal(grammar, lower));
    letter->addAlternative(new HCharTerminal(grammar, upper));
    sequence.add(letter);
  }
  addAlternative(sequence);
}

HOptionalRule::HOptionalRule(HGrammar& grammar, HGrammarSymbol* symbol) : HGrammarRule(grammar, symbol) {
  // Comes after the symbol, so index 0 means present and 1 empty; with a null symbol the empty
  // alternative is the only one, at 0.
  addAlternative(new HCharTerminal(grammar, kEmptySymbol));
}
