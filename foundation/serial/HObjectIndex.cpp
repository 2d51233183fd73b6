/*
 * Keeps entries ordered by compare_ in a 2-3 tree. Both find and insert descend by the smallest
 * keys cached for each child; insert then places a new leaf beside the one it reached, and
 * insertChild splits overfull nodes upwards, adding a new root if needed. The cached keys have to
 * be refreshed with updateSmallest, lower nodes first, whenever children change.
 */
#include "foundation/serial/HObjectIndex.h"

#include "foundation/serial/HTypeRegistry.h"

// A non-null entry is what marks a leaf, so a null entry must not be inserted. Inner nodes fill
// their children from index 0 without gaps.
struct HObjectIndex::Node {
  HObjectEntry* entry = nullptr;  // leaves only
  Node* children[3] = {nullptr, nullptr, nullptr};
  HObjectEntry* smallest[3] = {nullptr, nullptr, nullptr};
  Node* parent = nullptr;

  bool isLeaf() const { return entry != nullptr; }
  int childCount() const { return children[2] ? 3 : children[1] ? 2 : children[0] ? 1 : 0; }
  int indexOf(const Node* child) const {
    for (int i = 0; i < 3; ++i)
      if (children[i] == child) return i;
    return -1;
  }
  HObjectEntry* smallestKey() const { return isLeaf() ? entry : smallest[0]; }
};

HObjectIndex::HObjectIndex(Compare compare, std::uint32_t flags) : compare_(compare), flags_(flags) {}

HObjectIndex::~HObjectIndex() { destroy(root_); }

void HObjectIndex::destroy(Node* node) {
  if (!node) return;
  if (node->isLeaf()) {
    // The smallest arrays point to these same entries, so entries are deleted at the leaves alone.
    if (flags_ & kOwnsEntries) delete node->entry;
  } else {
    for (Node* child : node->children) destroy(child);
  }
  delete node;
}

HObjectEntry* HObjectIndex::find(const HObjectEntry* key) const {
  const Node* node = root_;
  if (!node) return nullptr;
  while (!node->isLeaf()) {
    if (compare_(key, node->smallest[0]) < 0) return nullptr;
    // With smallest keys 10, 20 and 30, key 25 goes to child 1, key 30 to child 2, and key 5 has
    // already returned null.
    if (compare_(key, node->smallest[1]) < 0)
      node = node->children[0];
    else if (node->children[2] && compare_(node->smallest[2], key) <= 0)
      node = node->children[2];
    else
      node = node->children[1];
  }
  return compare_(node->entry, key) == 0 ? node->entry : nullptr;
}

void HObjectIndex::updateSmallest(Node* node) {
  for (int i = 0; i < 3; ++i) node->smallest[i] = node->children[i] ? node->children[i]->smallestKey() : nullptr;
}

void HObjectIndex::insert(HObjectEntry* entry) {
  Node* leaf = new Node;
  leaf->entry = entry;
  if (!root_) {
    root_ = leaf;
    return;
  }
  // A single entry is a root that is itself a leaf; the second entry puts an inner node above
  // both.
  if (root_->isLeaf()) {
    Node* top = new Node;
    bool before = compare_(entry, root_->entry) < 0;
    top->children[0] = before ? leaf : root_;
    top->children[1] = before ? root_ : leaf;
    leaf->parent = top;
    root_->parent = top;
    updateSmallest(top);
    root_ = top;
    return;
  }
  Node* node = root_;
  while (!node->isLeaf()) {
    if (compare_(entry, node->smallest[1]) < 0)
      node = node->children[0];
    else if (node->children[2])
      node = compare_(entry, node->smallest[2]) < 0 ? node->children[1] : node->children[2];
    else
      node = node->children[1];
  }
  Node* parent = node->parent;
  // An entry equal to the one reached goes after it, so equal keys keep their order of insertion.
  int pos = parent->indexOf(node) + (compare_(entry, node->entry) < 0 ? 0 : 1);
  insertChild(parent, pos, leaf);
  // A new smallest entry changes the cached keys of its ancestors, including those insertChild did
  // not touch.
  for (Node* up = leaf->parent; up; up = up->parent) updateSmallest(up);
}

void HObjectIndex::insertChild(Node* parent, int pos, Node* child) {
  Node* all[4];
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    // For children a, b, c and pos 1 the list becomes a, child, b, c.
    if (i == pos) all[n++] = child;
    if (parent->children[i]) all[n++] = parent->children[i];
  }
  if (pos >= 3) all[n++] = child;  // after three existing children
  child->parent = parent;
  if (n <= 3) {
    for (int i = 0; i < 3; ++i) parent->children[i] = i < n ? all[i] : nullptr;
    updateSmallest(parent);
    return;
  }
  // The first two children stay and the last two move to a sibling placed directly after parent,
  // which keeps the order.
  Node* sibling = new Node;
  parent->children[0] = all[0];
  parent->children[1] = all[1];
  parent->children[2] = nullptr;
  sibling->children[0] = all[2];
  sibling->children[1] = all[3];
  for (int i = 0; i < 2; ++i) {
    // The new child may land in either half, so all four parent links are set again.
    parent->children[i]->parent = parent;
    sibling->children[i]->parent = sibling;
  }
  updateSmallest(parent);
  updateSmallest(sibling);
  // The tree grows in height at the root alone, which keeps all leaves at one depth.
  if (parent == root_) {
    Node* top = new Node;
    top->children[0] = parent;
    top->children[1] = sibling;
    parent->parent = top;
    sibling->parent = top;
    updateSmallest(top);
    root_ = top;
    return;
  }
  insertChild(parent->parent, parent->parent->indexOf(parent) + 1, sibling);
}
