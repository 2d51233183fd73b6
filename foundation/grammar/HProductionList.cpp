/*
 * Keeps a grammar's productions as lists of symbol ids and fills them in two forms. The parser
 * form asks the grammar's symbols in turn for their productions. The scanner form begins with the
 * start symbol alone, then rewrites the list in place until it is right-linear, fetching other
 * symbols' productions when they are first referred to. Productions are never removed, so an index
 * stays valid while the list grows.
 */
#include "foundation/grammar/HProductionList.h"

#include <algorithm>
#include <cstdio>

#include "foundation/grammar/HGrammar.h"
#include "foundation/text/HStringBuilder.h"

// With left 7, right {null, 12} and tail 9 the result is [7, 12, 9]. The empty symbol goes in only
// when neither a symbol nor a tail was added.
int HProductionList::add(std::int32_t left, std::initializer_list<HGrammarSymbol*> right, std::int32_t tail) {
  HProduction production{left};
  for (HGrammarSymbol* symbol : right) {
    if (symbol) production.push_back(symbol->id());
  }
  if (tail >= 0) production.push_back(tail);
  if (production.size() == 1) production.push_back(kEmptySymbol);
  return add(std::move(production));
}

int HProductionList::add(HProduction production) {
  ++countByLeft_[production.front()];
  productions_.push_back(std::move(production));
  // One entry per production, in step with productions_, since both are read with the same index.
  inlinedFirst_.emplace_back();
  return count() - 1;
}

int HProductionList::addVariant(HProduction production, int of) {
  int index = add(std::move(production));
  // The variant inherits the history of inlined symbols, so a left recursion that passes through
  // it is still noticed.
  inlinedFirst_.back() = inlinedFirst_[static_cast<std::size_t>(of)];
  return index;
}

void HProductionList::replace(int i, HProduction production) {
  // Neither countByLeft_ nor the inlining history is touched: the first relies on an unchanged
  // left side, the second must survive for convert to detect recursion.
  productions_[static_cast<std::size_t>(i)] = std::move(production);
}

HString HProductionList::productionText(int i) const {
  if (i < 0 || i >= count()) return HString("");
  const HProduction& production = at(i);
  HStringBuilder text;
  // The longest piece, "-2147483648 =>", takes 15 bytes with its terminator.
  char number[16];
  std::snprintf(number, sizeof number, "%d =>", static_cast<int>(production.front()));
  text.write(number);
  for (std::size_t k = 1; k < production.size(); ++k) {
    std::snprintf(number, sizeof number, " %d", static_cast<int>(production[k]));
    text.write(number);
  }
  return text.toString();
}

HParserProductions::HParserProductions(HGrammar& grammar) : HProductionList(grammar) {
  HGrammarSymbol* start = grammar.start();
  if (start) start->addProductions(*this);
  // Symbols made while adding (the helpers of list rules) are covered too.
  for (int i = 0; i < grammar.symbols().count(); ++i) {
    HGrammarSymbol* symbol = grammar.symbols()[i];
    if (symbol != start) symbol->addProductions(*this);
  }
}

HScannerProductions::HScannerProductions(HGrammar& grammar) : HProductionList(grammar) {
  if (!grammar.start()) return;
  grammar.start()->addScannerProductions(*this);
  convert();
}

// A production that was rewritten is looked at again at the same index; i moves on once nothing
// more can be done to it. Appended productions are reached later, as count() is read afresh each
// round.
void HScannerProductions::convert() {
  HGrammar& g = grammar();
  int i = 0;
  while (i < count()) {
    if (count() > kMaxProductions) return;  // refused: regular_ stays false
    const HProduction& p = at(i);
    std::size_t n = p.size();
    // [X, a, b, c] becomes [X, a, Z] and [Z, b, c]; the second is split further when its turn
    // comes.
    if (n >= 4) {
      HGrammarSymbol* z = new HGrammarSymbol(g);
      HProduction rest{z->id()};
      rest.insert(rest.end(), p.begin() + 2, p.end());
      HProduction head{p[0], p[1], z->id()};
      replace(i, std::move(head));
      // The tail goes to the end rather than right after production i: the
      // language and the token kinds are the same, and inserting into a long
      // list would shift it once per split.
      add(std::move(rest));
      continue;
    }
    if (n == 3) {
      // Copies, because p refers into the list, which replace changes and add may move.
      std::int32_t a = p[1];
      std::int32_t b = p[2];
      if (a < kFirstNonterminal && b >= kFirstNonterminal) {
        if (!hasProductionsFor(b)) {
          if (HGrammarSymbol* symbol = g.findSymbol(b)) symbol->addScannerProductions(*this);
        }
        ++i;
        continue;
      }
      // Two terminals: [X, a, b] becomes [X, a, Z] and [Z, b].
      if (a < kFirstNonterminal) {
        HGrammarSymbol* z = new HGrammarSymbol(g);
        HProduction head{p[0], a, z->id()};
        replace(i, std::move(head));
        add(HProduction{z->id(), b});
        continue;
      }
      HGrammarSymbol* symbol = g.findSymbol(a);
      std::vector<std::int32_t>& seen = inlinedFirst_[static_cast<std::size_t>(i)];
      if (!symbol || std::find(seen.begin(), seen.end(), a) != seen.end()) {
        // Left recursion or an unknown symbol: the production stays as it is
        // and the list is not regular.
        ++i;
        continue;
      }
      // Recorded before the call, so that variants made by the inlining copy it too.
      seen.push_back(a);
      if (symbol->inlineProductions(*this, i)) continue;
      ++i;
      continue;
    }
    if (n == 2 && p[1] >= kFirstNonterminal && !hasProductionsFor(p[1])) {
      if (HGrammarSymbol* symbol = g.findSymbol(p[1])) symbol->addScannerProductions(*this);
    }
    ++i;
  }
  // The last check finds what the loop had to leave, such as a left recursion: three ids must be a
  // terminal or the empty symbol, then a nonterminal.
  regular_ = true;
  for (int k = 0; k < count(); ++k) {
    const HProduction& production = at(k);
    if (production.size() > 3) regular_ = false;
    if (production.size() == 3 && (production[1] >= kFirstNonterminal || production[2] < kFirstNonterminal))
      regular_ = false;
    if (!regular_) return;
  }
}
