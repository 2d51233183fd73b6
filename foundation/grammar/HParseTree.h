#pragma once

#include <cstdint>
#include <vector>

#include "foundation/containers/HPtrArray.h"
#include "foundation/text/HString.h"

class HDerivationNode;
class HGrammar;
class HGrammarSymbol;
class HParseNode;
class HTokenArray;

// One way of matching a node: its child nodes in order, and the index of the
// rule alternative they match (-1 when not set, as in list nodes).
class HParseAlternative {
 public:
  HParseAlternative() = default;
  HParseAlternative(const HParseAlternative&) = delete;
  HParseAlternative& operator=(const HParseAlternative&) = delete;

  std::int32_t alternative() const { return alternative_; }
  void setAlternative(std::int32_t alternative) { alternative_ = alternative; }
  HPtrArray<HParseNode>& children() { return children_; }
  const HPtrArray<HParseNode>& children() const { return children_; }

 private:
  HPtrArray<HParseNode> children_{HPtrArrayBase::kOwning, 10, 10};
  std::int32_t alternative_ = -1;
};

// A node of a parse result. Deleting or copying a node does not recurse, so
// results of long inputs are safe on small thread stacks.
class HParseNode {
 public:
  HParseNode() = default;
  HParseNode(const HParseNode& other);
  HParseNode& operator=(const HParseNode&) = delete;
  ~HParseNode();

  // A filler: count 0, symbol 0, no children, empty text.
  static HParseNode* filler() { return new HParseNode(); }

  std::int32_t count() const { return count_; }
  void setCount(std::int32_t count) { count_ = count; }
  std::int32_t symbol() const { return symbol_; }
  void setSymbol(std::int32_t symbol) { symbol_ = symbol; }
  const HString& text() const { return text_; }
  void setText(const HString& text) { text_ = text; }

  int alternativeCount() const { return alternatives_.count(); }
  HParseAlternative* alternative(int i) const { return alternatives_[i]; }
  HParseAlternative* addAlternative() { return alternatives_.add(new HParseAlternative()); }
  // The sum over the child lists of the product of their children's counts.
  std::int32_t countFromChildren() const;

 private:
  friend class HParseTree;
  friend class HEarleyParser;
  // The parser's nodes share one empty text: a block per node was a large
  // part of building a result.
  explicit HParseNode(const HString& text) : text_(text) {}
  // Moves every node below this one into pending, leaving this node empty.
  void detachChildren(std::vector<HParseNode*>& pending);

  std::int32_t count_ = 0;
  std::int32_t symbol_ = 0;
  // Nearly every node has one alternative.
  HPtrArray<HParseAlternative> alternatives_{HPtrArrayBase::kOwning, 1, 10};
  HString text_{""};
};

// What callers walk: type is the alternative matched (-1 for tokens and
// lists), text the token's text, one child per node of the first child list.
// Only a root is deleted: it owns every node below it.
class HParseTree {
 public:
  explicit HParseTree(const HParseNode& node);
  HParseTree(const HParseTree&) = delete;
  HParseTree& operator=(const HParseTree&) = delete;
  ~HParseTree();

  std::int32_t type() const { return type_; }
  const HString& text() const { return text_; }
  // A consumer that normalises the tree's names (the SQL compiler upper-cases
  // them) writes them back here, so later readers of the tree see them so.
  void setText(const HString& text) { text_ = text; }
  int childCount() const { return childCount_; }
  // Null when i is out of range.
  HParseTree* child(int i) const { return i >= 0 && i < childCount_ ? children_ + i : nullptr; }

  class Builder;

 private:
  // The nodes below a root, in blocks that the root owns: a heap block per
  // node and per child list made building and deleting a tree cost more
  // than the parse itself.
  class Store;

  HParseTree() = default;
  // Gives the node n consecutive children from the store.
  void makeChildren(Store& store, int n);

  std::int32_t type_ = -1;
  int childCount_ = 0;
  HString text_;
  HParseTree* children_ = nullptr;
  Store* store_ = nullptr;  // set on a root only
};

// Builds a tree straight from a derivation, top-down: the parser takes the
// pending nodes one by one and has the grammar symbol of each fill it in
// (HGrammarSymbol::buildTree), which gives it its type, text and children.
class HParseTree::Builder {
 public:
  // A node still to fill: from its derivation node, by the grammar's symbol
  // of the node's id or, when the grammar has none, by parent. A filler
  // (empty text, no children) where the derivation is null.
  struct Pending {
    HParseTree* tree;
    HDerivationNode* derivation;
    HGrammarSymbol* parent;
  };

  Builder(HGrammar& grammar, const HTokenArray& tokens);
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  HGrammar& grammar() const { return grammar_; }
  // A new root, owned by the caller, to be built from the derivation. A
  // builder serves one tree at a time and keeps its working lists between
  // trees.
  HParseTree* makeRoot(HDerivationNode& derivation);
  // Gives back working lists much larger than a statement needs.
  void trim();
  bool next(Pending& pending);

  // For the symbols. Gives tree one child per derivation node, in order.
  void setChildren(HParseTree& tree, HDerivationNode* const* derivations, int n, HGrammarSymbol* parent);
  // The same where the parent symbol differs from child to child: the
  // children added since mark become the tree's, in order.
  std::size_t mark() const { return pending_.size(); }
  void addChild(HDerivationNode* derivation, HGrammarSymbol* parent) {
    pending_.push_back(Pending{nullptr, derivation, parent});
  }
  void placeChildren(HParseTree& tree, std::size_t mark);
  void setType(HParseTree& tree, std::int32_t type) { tree.type_ = type; }
  void setTokenText(HParseTree& tree, std::int32_t tokenIndex);

  // The text of every node but the tokens: one shared block.
  const HString& emptyText() const { return empty_; }

 private:
  HGrammar& grammar_;
  const HTokenArray& tokens_;
  Store* store_ = nullptr;
  const HString empty_{""};
  std::vector<Pending> pending_;
};
