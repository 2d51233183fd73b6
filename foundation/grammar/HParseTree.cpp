/*
 * Holds parse results in two shapes: parse nodes, which can keep several alternatives each, and
 * the compact tree that callers walk. A tree is made either from a parse node, keeping its first
 * alternative, or by the builder from a derivation. The builder needs makeRoot first, since that
 * sets the store its children come from; next then hands out pending nodes, while setChildren and
 * placeChildren queue more. Nodes below a root live in the root's store and go with it. Work lists
 * replace recursion throughout, so depth costs heap and not call stack.
 */
#include "foundation/grammar/HParseTree.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/grammar/HToken.h"

// Two child lists with counts 2, 3 and 1 give 2 * 3 + 1 = 7. A null child makes its list's product
// 0, while a list without children adds 1.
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
    // The node is emptied before it is deleted, so its own destructor finds no children and the
    // nesting stays one level deep.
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
        // Made empty and filled field by field, because the copy constructor would start a walk of
        // its own here. Its alternatives follow when its pair is popped.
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

class HParseTree::Store {
 public:
  // Returns n consecutive nodes. On a new store, take(3) makes a block of 64 and leaves 61;
  // take(100) then makes one of 128, and those 61 stay unused. Growing blocks_ moves only the
  // pointers, so nodes already handed out keep their addresses.
  HParseTree* take(int n) {
    if (n > room_) {
      const int size = std::max(n, step_);
      blocks_.emplace_back(new HParseTree[static_cast<std::size_t>(size)]);
      free_ = blocks_.back().get();
      room_ = size;
      // Blocks grow with the tree, so a long input needs few of them and a
      // statement wastes little of its last one.
      if (step_ < kLargestStep) step_ *= 2;
    }
    HParseTree* taken = free_;
    free_ += n;
    room_ -= n;
    return taken;
  }

 private:
  static constexpr int kLargestStep = 4096;
  std::vector<std::unique_ptr<HParseTree[]>> blocks_;
  HParseTree* free_ = nullptr;
  int room_ = 0;
  int step_ = 64;
};

void HParseTree::makeChildren(Store& store, int n) {
  children_ = store.take(n);
  childCount_ = n;
}

HParseTree::HParseTree(const HParseNode& node) {
  std::vector<std::pair<const HParseNode*, HParseTree*>> pending{{&node, this}};
  while (!pending.empty()) {
    auto [from, to] = pending.back();
    pending.pop_back();
    // A missing child stays a leaf without text.
    if (!from) continue;
    to->text_ = from->text();
    if (from->alternativeCount() == 0) {
      to->type_ = -1;
      continue;
    }
    const HParseAlternative* first = from->alternative(0);
    to->type_ = first->alternative();
    const int n = first->children().count();
    if (n == 0) continue;
    // The store is hung on the root, not on the node being filled. Nodes inside the blocks keep a
    // null store_, so destroying a block frees nothing twice.
    if (!store_) store_ = new Store();
    to->makeChildren(*store_, n);
    for (int c = 0; c < n; ++c) pending.emplace_back(first->children()[c], to->children_ + c);
  }
}

// The nodes below a root are destroyed block by block: no recursion.
HParseTree::~HParseTree() { delete store_; }

HParseTree::Builder::Builder(HGrammar& grammar, const HTokenArray& tokens) : grammar_(grammar), tokens_(tokens) {}

HParseTree* HParseTree::Builder::makeRoot(HDerivationNode& derivation) {
  HParseTree* root = new HParseTree();
  root->store_ = new Store();
  root->text_ = empty_;
  // Borrowed: the root owns the store, so it must outlive the building.
  store_ = root->store_;
  pending_.push_back(Pending{root, &derivation, nullptr});
  return root;
}

void HParseTree::Builder::trim() {
  constexpr std::size_t kKept = 1 << 12;
  // Swapping with a new vector gives the memory back, which clear alone would not. Up to 4096
  // entries are kept for the next tree.
  if (pending_.capacity() > kKept) std::vector<Pending>().swap(pending_);
  pending_.clear();
  store_ = nullptr;
}

bool HParseTree::Builder::next(Pending& pending) {
  if (pending_.empty()) return false;
  // Copied out before the pop, as filling this node pushes onto the same vector and may move it.
  pending = pending_.back();
  pending_.pop_back();
  return true;
}

void HParseTree::Builder::setChildren(HParseTree& tree, HDerivationNode* const* derivations, int n,
                                      HGrammarSymbol* parent) {
  if (n <= 0) return;
  tree.makeChildren(*store_, n);
  for (int i = 0; i < n; ++i) {
    HParseTree* child = tree.children_ + i;
    child->text_ = empty_;
    pending_.push_back(Pending{child, derivations[i], parent});
  }
}

// With mark 5 and 8 pending nodes, entries 5, 6 and 7 get children 0, 1 and 2. They were queued
// without a tree, so this has to run before next can reach them.
void HParseTree::Builder::placeChildren(HParseTree& tree, std::size_t mark) {
  const int n = static_cast<int>(pending_.size() - mark);
  if (n <= 0) return;
  tree.makeChildren(*store_, n);
  for (int i = 0; i < n; ++i) {
    HParseTree* child = tree.children_ + i;
    child->text_ = empty_;
    pending_[mark + static_cast<std::size_t>(i)].tree = child;
  }
}

void HParseTree::Builder::setTokenText(HParseTree& tree, std::int32_t tokenIndex) {
  const HToken* token = tokens_.at(tokenIndex);
  // An index without a token leaves the text as it was.
  if (token) tree.text_ = token->text;
}
