#include "foundation/grammar/HGrammar.h"

HGrammarSymbol::HGrammarSymbol(HGrammar& grammar, std::int32_t id)
    : grammar_(grammar), id_(id < 0 ? grammar.takeNextId() : id) {
  grammar.adopt(this);
}

void HGrammarSymbol::addProductions(HProductionList&) {}

bool HGrammarSymbol::inlineProductions(HProductionList&, int) { return false; }

HGrammar::HGrammar() = default;

HGrammar::~HGrammar() = default;

HGrammarSymbol* HGrammar::findSymbol(std::int32_t id) const {
  auto found = firstById_.find(id);
  return found == firstById_.end() ? nullptr : found->second;
}

void HGrammar::adopt(HGrammarSymbol* symbol) {
  symbols_.add(symbol);
  noteId(symbol);
}

void HGrammar::noteId(HGrammarSymbol* symbol) {
  // Keeps the earliest symbol of an id, as a search in creation order would.
  auto found = firstById_.find(symbol->id());
  if (found == firstById_.end()) {
    firstById_.emplace(symbol->id(), symbol);
  } else if (symbols_.indexOf(found->second) > symbols_.indexOf(symbol)) {
    found->second = symbol;
  }
}
