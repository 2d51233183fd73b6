#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/text/HString.h"

class HGrammar;
class HGrammarSymbol;

// A production: the left-hand symbol id, then the right-hand ids in order.
// A production whose right side would be empty holds the empty symbol.
using HProduction = std::vector<std::int32_t>;

// The productions of a grammar in the order its symbols added them.
class HProductionList {
 public:
  virtual ~HProductionList() = default;
  HProductionList(const HProductionList&) = delete;
  HProductionList& operator=(const HProductionList&) = delete;

  HGrammar& grammar() const { return grammar_; }
  int count() const { return static_cast<int>(productions_.size()); }
  const HProduction& at(int i) const { return productions_[static_cast<std::size_t>(i)]; }

  // Appends [left, right...] leaving out null symbols; an empty right side
  // becomes the empty symbol.
  int add(std::int32_t left, std::initializer_list<HGrammarSymbol*> right, std::int32_t tail = -1);
  int add(HProduction production);
  // Appends a production that stands at the same place of the input as
  // production `of` (an inlined alternative of it).
  int addVariant(HProduction production, int of);
  // Changes production i in place; its left-hand symbol stays.
  void replace(int i, HProduction production);

  bool hasProductionsFor(std::int32_t id) const { return countByLeft_.count(id) != 0; }
  // The left-hand symbol of the first production; 0 when there is none.
  std::int32_t startSymbol() const { return productions_.empty() ? 0 : productions_.front().front(); }
  // "%d =>" then " %d" per right-hand id, for diagnostics.
  HString productionText(int i) const;

 protected:
  explicit HProductionList(HGrammar& grammar) : grammar_(grammar) {}

  // Symbols already inlined at the first right-hand place of each production
  // without the conversion moving on: a symbol met twice there is a left
  // recursion.
  std::vector<std::vector<std::int32_t>> inlinedFirst_;

 private:
  HGrammar& grammar_;
  std::vector<HProduction> productions_;
  std::unordered_map<std::int32_t, int> countByLeft_;
};

// The productions the Earley parser works on: the start symbol's first, then
// every other symbol's in creation order.
class HParserProductions : public HProductionList {
 public:
  explicit HParserProductions(HGrammar& grammar);
};

// The right-linear form the scanner automaton is built from: every
// production is [X, t, Y] with t a terminal or the empty symbol and Y a
// nonterminal, or [X, s]. Conversion covers what the start symbol reaches.
class HScannerProductions : public HProductionList {
 public:
  // More productions than this and the grammar is refused: inlining can grow
  // the list without end.
  static constexpr int kMaxProductions = 100000;

  explicit HScannerProductions(HGrammar& grammar);
  bool isRegular() const { return regular_; }

 private:
  void convert();
  bool regular_ = false;
};
