#pragma once

#include <cstdint>
#include <vector>

#include "foundation/containers/HPtrArray.h"
#include "foundation/text/HString.h"

class HParseNode;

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
  int childCount() const { return children_.count(); }
  HParseTree* child(int i) const { return children_[i]; }
  const HPtrArray<HParseTree>& children() const { return children_; }

 private:
  HParseTree() = default;

  std::int32_t type_ = -1;
  HString text_;
  // Owning: deleting a tree deletes its children.
  HPtrArray<HParseTree> children_{HPtrArrayBase::kOwning, 10, 10};
};
