#include "foundation/grammar/HParseTree.h"

#include <utility>
#include <vector>

std::int32_t HParseNode::countFromChildren() const {
  std::int32_t total = 0;
  for (int a = 0; a < alternatives_.count(); ++a) {
    const HPtrArray<HParseNode>& children = alternatives_[a]->children();
    std::int32_t product = 1;
    for (int c = 0; c < children.count(); ++c) product *= children[c] ? children[c]->count() : 0;
    total += product;
  }
  return total;
}

void HParseNode::detachChildren(std::vector<HParseNode*>& pending) {
  for (int a = 0; a < alternatives_.count(); ++a) {
    HPtrArray<HParseNode>& children = alternatives_[a]->children();
    while (children.count() > 0) {
      HParseNode* child = children.removeAt(children.count() - 1);
      if (child) pending.push_back(child);
    }
  }
}

HParseNode::~HParseNode() {
  std::vector<HParseNode*> pending;
  detachChildren(pending);
  while (!pending.empty()) {
    HParseNode* node = pending.back();
    pending.pop_back();
    node->detachChildren(pending);
    delete node;
  }
}

HParseNode::HParseNode(const HParseNode& other) : count_(other.count_), symbol_(other.symbol_), text_(other.text_) {
  std::vector<std::pair<const HParseNode*, HParseNode*>> pending{{&other, this}};
  while (!pending.empty()) {
    auto [from, to] = pending.back();
    pending.pop_back();
    for (int a = 0; a < from->alternatives_.count(); ++a) {
      const HParseAlternative* source = from->alternatives_[a];
      HParseAlternative* copy = to->addAlternative();
      copy->setAlternative(source->alternative());
      for (int c = 0; c < source->children().count(); ++c) {
        const HParseNode* child = source->children()[c];
        HParseNode* node = new HParseNode();
        node->count_ = child->count_;
        node->symbol_ = child->symbol_;
        node->text_ = child->text_;
        copy->children().add(node);
        pending.emplace_back(child, node);
      }
    }
  }
}

HParseTree::HParseTree(const HParseNode& node) {
  std::vector<std::pair<const HParseNode*, HParseTree*>> pending{{&node, this}};
  while (!pending.empty()) {
    auto [from, to] = pending.back();
    pending.pop_back();
    to->text_ = from->text();
    if (from->alternativeCount() == 0) {
      to->type_ = -1;
      continue;
    }
    const HParseAlternative* first = from->alternative(0);
    to->type_ = first->alternative();
    for (int c = 0; c < first->children().count(); ++c) {
      HParseTree* child = new HParseTree();
      to->children_.add(child);
      pending.emplace_back(first->children()[c], child);
    }
  }
}

HParseTree::~HParseTree() {
  std::vector<HParseTree*> pending;
  auto detach = [&pending](HPtrArray<HParseTree>& children) {
    while (children.count() > 0) {
      HParseTree* child = children.removeAt(children.count() - 1);
      if (child) pending.push_back(child);
    }
  };
  detach(children_);
  while (!pending.empty()) {
    HParseTree* tree = pending.back();
    pending.pop_back();
    detach(tree->children_);
    delete tree;
  }
}
