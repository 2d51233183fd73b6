#include "foundation/grammar/HListRule.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/grammar/HEarleyParser.h"
#include "foundation/grammar/HGrammarRule.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/grammar/HProductionList.h"

HListRule::HListRule(HGrammar& grammar, HGrammarSymbol* open, HGrammarSymbol* item, HGrammarSymbol* separator,
                     HGrammarSymbol* close)
    : HGrammarSymbol(grammar), open_(open), item_(item), separator_(separator), close_(close) {}

void HListRule::setParts(HGrammarSymbol* open, HGrammarSymbol* item, HGrammarSymbol* separator, HGrammarSymbol* close) {
  open_ = open;
  item_ = item;
  separator_ = separator;
  close_ = close;
}

void HListRule::addProductions(HProductionList& list) {
  HGrammarSymbol* a = new HGrammarSymbol(grammar());
  HGrammarSymbol* b = new HGrammarSymbol(grammar());
  list.add(id(), {open_, a});
  list.add(a->id(), {item_, close_});
  list.add(a->id(), {close_});
  list.add(a->id(), {item_, b});
  list.add(b->id(), {separator_, item_, b});
  list.add(b->id(), {close_});
}

void HListRule::addScannerProductions(HProductionList& list) { addLinearForm(list, -1, id(), -1); }

bool HListRule::inlineProductions(HProductionList& list, int index) {
  const HProduction& original = list.at(index);
  addLinearForm(list, index, original[0], original.size() > 2 ? original[2] : -1);
  return true;
}

// Each part appears once, the items and separators joined by a loop, so a
// list nested in another costs its own size and not a copy per place its
// item stands in the parser's form (which made nested repetitions grow
// fourfold per level):
//   left -> open A;  A -> F | E;  E -> item B;  B -> separator E | F;
//   F -> close tail
// An item that is also the open part with no separator is one or more items:
//   left -> E, the rest as above.
void HListRule::addLinearForm(HProductionList& list, int index, std::int32_t left, std::int32_t tail) {
  HGrammarSymbol* e = new HGrammarSymbol(grammar());
  HGrammarSymbol* b = new HGrammarSymbol(grammar());
  HGrammarSymbol* f = new HGrammarSymbol(grammar());
  const bool oneOrMore = open_ && open_ == item_ && !separator_;
  HGrammarSymbol* a = oneOrMore ? nullptr : new HGrammarSymbol(grammar());
  HProduction head{left};
  if (oneOrMore) {
    head.push_back(e->id());
  } else {
    if (open_) head.push_back(open_->id());
    head.push_back(a->id());
  }
  if (index >= 0) {
    list.replace(index, std::move(head));
  } else {
    list.add(std::move(head));
  }
  if (a) {
    list.add(a->id(), {f});
    list.add(a->id(), {e});
  }
  list.add(e->id(), {item_, b});
  list.add(b->id(), {separator_, e});
  list.add(b->id(), {f});
  list.add(f->id(), {close_}, tail);
}

namespace {
// Takes the nodes of a node's first child list out of it, in order, into
// nodes (emptied first).
void takeChildren(HParseNode* node, std::vector<HParseNode*>& nodes) {
  nodes.clear();
  if (!node || node->alternativeCount() == 0) return;
  HPtrArray<HParseNode>& children = node->alternative(0)->children();
  // From the back, so no removal moves the rest.
  while (children.count() > 0) nodes.push_back(children.removeAt(children.count() - 1));
  std::reverse(nodes.begin(), nodes.end());
}
}  // namespace

// The nested derivation of a list (open, A, then B after B) becomes one flat
// child list: open, item, separator, item, ..., close. The chain of B nodes
// is walked in a loop, so long lists cost no stack. The emptied child list
// takes the flat one directly.
void HListRule::buildParse(HGrammar& grammar, HParseNode& node, const HDerivationNode& derivation,
                           const HTokenArray& tokens) {
  HGrammarSymbol::buildParse(grammar, node, derivation, tokens);
  std::vector<HParseNode*> parts;
  std::vector<HParseNode*> inner;
  std::vector<HParseNode*> step;
  for (int a = 0; a < node.alternativeCount(); ++a) {
    HPtrArray<HParseNode>& list = node.alternative(a)->children();
    parts.clear();
    while (list.count() > 0) parts.push_back(list.removeAt(list.count() - 1));
    std::reverse(parts.begin(), parts.end());
    if (parts.empty()) continue;
    HParseNode* rest = parts.back();
    list.add(parts.size() >= 2 ? parts.front() : HParseNode::filler());
    takeChildren(rest, inner);
    delete rest;
    if (inner.size() == 1) {
      list.add(inner[0]);
      list.add(HParseNode::filler());
    } else if (inner.size() == 2 && close_ && inner[1]->symbol() == close_->id()) {
      list.add(inner[0]);
      list.add(inner[1]);
    } else if (inner.size() == 2) {
      list.add(inner[0]);
      HParseNode* b = inner[1];
      while (b) {
        takeChildren(b, step);
        delete b;
        b = nullptr;
        if (step.size() == 3) {
          list.add(step[0]);
          list.add(step[1]);
          b = step[2];
        } else if (step.size() == 2) {
          list.add(step[0]);
          b = step[1];
        } else if (step.size() == 1) {
          list.add(step[0]);
        }
      }
    } else {
      for (HParseNode* n : inner) delete n;
      list.add(HParseNode::filler());
    }
  }
}

// The same flat list straight from the derivation: the nodes of A and B are
// read for their children, and no node is built for them.
void HListRule::buildTree(HParseTree::Builder& builder, HParseTree& tree, const HDerivationNode& derivation) {
  if (derivation.alternativeCount() == 0) return;
  const HDerivationNode::Children parts = derivation.alternative(0);
  if (parts.empty()) return;
  // The flat list goes straight onto the builder's pending nodes, which
  // then become the tree's children.
  const std::size_t from = builder.mark();
  // A child is built by the symbol of its id, or failing that by the symbol
  // of the node it hangs under, as in the parse nodes.
  auto add = [&builder](HDerivationNode* node, HGrammarSymbol* parent) { builder.addChild(node, parent); };
  auto builderOf = [&builder](const HDerivationNode* node, HGrammarSymbol* parent) {
    HGrammarSymbol* symbol = builder.grammar().findSymbol(node->symbol());
    return symbol ? symbol : parent;
  };
  auto childrenOf = [](const HDerivationNode* node) { return node->alternative(0); };
  if (parts.size() >= 2) {
    add(parts.front(), this);
  } else {
    add(nullptr, nullptr);
  }
  HDerivationNode* rest = parts.back();
  HGrammarSymbol* restSymbol = builderOf(rest, this);
  const HDerivationNode::Children inner = childrenOf(rest);
  const std::size_t innerSize = inner.size();
  if (innerSize == 1) {
    add(inner[0], restSymbol);
    add(nullptr, nullptr);
  } else if (innerSize == 2 && close_ && inner[1]->symbol() == close_->id()) {
    add(inner[0], restSymbol);
    add(inner[1], restSymbol);
  } else if (innerSize == 2) {
    add(inner[0], restSymbol);
    HDerivationNode* b = inner[1];
    HGrammarSymbol* parent = restSymbol;
    // The chain's nodes share one symbol: it is looked up once.
    std::int32_t bId = -1;
    HGrammarSymbol* bSymbol = nullptr;
    while (b) {
      const HDerivationNode::Children step = childrenOf(b);
      if (b->symbol() != bId || bSymbol != parent) {
        bSymbol = builderOf(b, parent);
        bId = b->symbol();
      }
      const std::size_t stepSize = step.size();
      if (stepSize == 0 || stepSize > 3) break;
      add(step[0], bSymbol);
      if (stepSize == 3) add(step[1], bSymbol);
      b = stepSize >= 2 ? step.back() : nullptr;
      parent = bSymbol;
    }
  } else {
    add(nullptr, nullptr);
  }
  builder.placeChildren(tree, from);
}

HIdentifierRule::HIdentifierRule(HGrammar& grammar) : HListRule(grammar, nullptr, nullptr, nullptr, nullptr) {
  setParts(nullptr, new HCharSetRule(grammar, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz."),
           nullptr, nullptr);
}

HQuotedStringRule::HQuotedStringRule(HGrammar& grammar) : HListRule(grammar, nullptr, nullptr, nullptr, nullptr) {
  HGrammarSymbol* open = new HCharTerminal(grammar, '\'');
  HGrammarSymbol* close = new HCharTerminal(grammar, '\'');
  HGrammarRule* item = new HGrammarRule(grammar);
  for (int c = 1; c <= 255; ++c) {
    if (c != '\'') item->addAlternative(new HCharTerminal(grammar, c));
  }
  item->addAlternative(new HGrammarRule(grammar, new HCharTerminal(grammar, '\''), new HCharTerminal(grammar, '\'')));
  setParts(open, item, nullptr, close);
}

HString stripQuotes(const char* text) {
  int n = text ? static_cast<int>(std::strlen(text)) : 0;
  if (n < 2) return HString("");
  return HString(text + 1, n - 2);
}
