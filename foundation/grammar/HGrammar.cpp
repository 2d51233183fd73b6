/*
 * Keeps a grammar's symbols findable by id and gives the default way a symbol fills its parse or
 * tree node. A symbol registers itself while it is constructed: adopt stores it under its creation
 * index and noteId enters its id. The id map holds the earliest symbol of each id, so ids change
 * through renumber, which updates both together.
 */
#include "foundation/grammar/HGrammar.h"

#include "foundation/grammar/HEarleyParser.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/grammar/HToken.h"

HGrammarSymbol::HGrammarSymbol(HGrammar& grammar, std::int32_t id)
    : grammar_(grammar), id_(id < 0 ? grammar.takeNextId() : id) {
  // Runs before any derived part of the symbol exists, so adopt may read the id but cannot reach
  // an override.
  grammar.adopt(this);
}

void HGrammarSymbol::addProductions(HProductionList&) {}

bool HGrammarSymbol::inlineProductions(HProductionList&, int) { return false; }

void HGrammarSymbol::buildParse(HGrammar&, HParseNode& node, const HDerivationNode&, const HTokenArray&) {
  node.setSymbol(id_);
  node.setCount(node.countFromChildren());
}

void HCharTerminal::buildParse(HGrammar&, HParseNode& node, const HDerivationNode& derivation,
                               const HTokenArray& tokens) {
  node.setSymbol(id());
  node.setCount(1);
  node.setText(tokens.at(derivation.start())->text);
}

void HGrammarSymbol::buildTree(HParseTree::Builder& builder, HParseTree& tree, const HDerivationNode& derivation) {
  if (derivation.alternativeCount() == 0) return;
  const HDerivationNode::Children children = derivation.alternative(0);
  builder.setChildren(tree, children.data(), static_cast<int>(children.size()), this);
}

void HCharTerminal::buildTree(HParseTree::Builder& builder, HParseTree& tree, const HDerivationNode& derivation) {
  builder.setTokenText(tree, derivation.start());
}

HGrammar::HGrammar() = default;

HGrammar::~HGrammar() = default;

HGrammarSymbol* HGrammar::findSymbol(std::int32_t id) const {
  auto found = firstById_.find(id);
  return found == firstById_.end() ? nullptr : found->second;
}

void HGrammar::adopt(HGrammarSymbol* symbol) {
  // Taken before the add, so the serial equals the symbol's index in symbols_, on which renumber's
  // scan relies.
  symbol->serial_ = symbols_.count();
  symbols_.add(symbol);
  noteId(symbol);
}

void HGrammar::renumber(HGrammarSymbol* symbol, std::int32_t id) {
  auto found = firstById_.find(symbol->id_);
  if (found != firstById_.end() && found->second == symbol) {
    // The old id now belongs to the next symbol that still carries it.
    firstById_.erase(found);
    // The symbol was the earliest with its old id, so only later ones can take over: if serials 2
    // and 5 share id 7, renumbering 2 leaves 5 as the holder of 7.
    for (int i = symbol->serial_ + 1; i < symbols_.count(); ++i) {
      if (symbols_[i]->id_ == symbol->id_) {
        firstById_.emplace(symbol->id_, symbols_[i]);
        break;
      }
    }
  }
  symbol->id_ = id;
  noteId(symbol);
}

void HGrammar::noteId(HGrammarSymbol* symbol) {
  // Keeps the earliest symbol of an id, as a search in creation order would.
  auto found = firstById_.find(symbol->id());
  if (found == firstById_.end()) {
    firstById_.emplace(symbol->id(), symbol);
  } else if (found->second->serial_ > symbol->serial_) {
    // Reached when a renumbered symbol is older than the holder of its new id; a newly adopted one
    // has the highest serial.
    found->second = symbol;
  }
}
