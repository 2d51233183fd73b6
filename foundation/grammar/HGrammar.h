#pragma once

#include <cstdint>
#include <unordered_map>

#include "foundation/containers/HPtrArray.h"
#include "foundation/grammar/HParseTree.h"

class HProductionList;
class HParseNode;
class HDerivationNode;
class HTokenArray;

// Symbol ids: 0..255 terminals (a byte in a scanner grammar, a token kind in
// a parser grammar), 256 the empty symbol, 257 never used, 258 and up
// nonterminals.
constexpr std::int32_t kEmptySymbol = 256;
constexpr std::int32_t kFirstNonterminal = 258;

class HGrammar;

// Base of every grammar symbol; used plain, it is an auxiliary nonterminal
// without productions of its own. A symbol belongs to the grammar it was
// made on, which deletes it.
class HGrammarSymbol {
 public:
  // An id below 0 takes the grammar's next free nonterminal id.
  HGrammarSymbol(HGrammar& grammar, std::int32_t id = -1);
  virtual ~HGrammarSymbol() = default;
  HGrammarSymbol(const HGrammarSymbol&) = delete;
  HGrammarSymbol& operator=(const HGrammarSymbol&) = delete;

  std::int32_t id() const { return id_; }
  HGrammar& grammar() const { return grammar_; }

  // Appends this symbol's productions; a plain symbol or terminal has none.
  virtual void addProductions(HProductionList& list);
  // The same for the scanner conversion, where only the language counts,
  // not the shape of a derivation: by default the parser's productions.
  virtual void addScannerProductions(HProductionList& list) { addProductions(list); }
  // Rewrites the scanner-form production at index whose first right-hand
  // symbol is this one; false when this symbol cannot be inlined.
  virtual bool inlineProductions(HProductionList& list, int index);
  // Completes the parse node of a derivation of this symbol. The parser has
  // already built the node's child lists (one per derivation alternative)
  // with their finished child nodes, so no symbol recurses into its children.
  virtual void buildParse(HGrammar& grammar, HParseNode& node, const HDerivationNode& derivation,
                          const HTokenArray& tokens);
  // Fills the tree node of a derivation of this symbol, giving it the same
  // type, text and children as the parse node would give its tree; the
  // children themselves are built later.
  virtual void buildTree(HParseTree::Builder& builder, HParseTree& tree, const HDerivationNode& derivation);

 private:
  friend class HGrammar;
  HGrammar& grammar_;
  std::int32_t id_;
  int serial_ = 0;  // creation index in the grammar's symbols
};

// A terminal: a byte, a token kind, or the empty symbol. Several terminal
// objects may carry the same id.
class HCharTerminal : public HGrammarSymbol {
 public:
  HCharTerminal(HGrammar& grammar, std::int32_t id) : HGrammarSymbol(grammar, id < 0 ? 0 : id) {}
  void buildParse(HGrammar& grammar, HParseNode& node, const HDerivationNode& derivation,
                  const HTokenArray& tokens) override;
  void buildTree(HParseTree::Builder& builder, HParseTree& tree, const HDerivationNode& derivation) override;
};

// A grammar built in code. It owns every symbol created on it.
class HGrammar {
 public:
  HGrammar();
  virtual ~HGrammar();
  HGrammar(const HGrammar&) = delete;
  HGrammar& operator=(const HGrammar&) = delete;

  HGrammarSymbol* start() const { return start_; }
  void setStart(HGrammarSymbol* symbol) { start_ = symbol; }
  // The first symbol created with that id, or null.
  HGrammarSymbol* findSymbol(std::int32_t id) const;
  const HPtrArray<HGrammarSymbol>& symbols() const { return symbols_; }

  std::int32_t nextId() const { return nextId_; }
  std::int32_t takeNextId() { return nextId_++; }
  void advanceNextId(std::int32_t count) { nextId_ += count; }

  // Called by the symbols' constructor.
  void adopt(HGrammarSymbol* symbol);
  // Gives a symbol of this grammar a new id (the numbering of token kinds).
  void renumber(HGrammarSymbol* symbol, std::int32_t id);

 private:
  void noteId(HGrammarSymbol* symbol);

  HGrammarSymbol* start_ = nullptr;
  std::int32_t nextId_ = kFirstNonterminal;
  HPtrArray<HGrammarSymbol> symbols_{HPtrArrayBase::kOwning, 10, 10};
  // The first symbol of each id: look-ups run for every production of the
  // scanner conversion and every node of a parse result.
  std::unordered_map<std::int32_t, HGrammarSymbol*> firstById_;
};
