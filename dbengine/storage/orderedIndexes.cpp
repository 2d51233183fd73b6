/*
 * Keeps each index as a 2-3 tree whose leaves hold one row number each; key values are not stored
 * in the tree but read from the rows whenever two are compared. Inserting and removing load the
 * root through a TreeChange, find the place with a RowOrder, collect the altered nodes in memory
 * and then commit or abandon them together. Seeking finds the first row equal to a search key, and
 * stepping on follows parent links to the next leaf while the key still matches. Searches return 1
 * even when nothing matches and 0 for a failure, so callers must look at the row number too.
 */
#include "dbengine/storage/orderedIndexes.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dbengine/storage/HDecodedKeyCache.h"
#include "dbengine/storage/HKeyValues.h"
#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/io/HMemoryStream.h"

using dataFile::setWordAt;
using dataFile::wordAt;

namespace {

// Eight words of four bytes, the stored form of Node::w.
constexpr int kNodeBytes = 32;
// Stands in word 0 of an inner node, where a leaf has its row number. indexInsert refuses negative
// rows, so no indexed row can equal it.
constexpr std::uint32_t kInner = 0xFFFFFFFFu;
// Same bits as kInner but used elsewhere: it fills the unused smallest-row words 5 to 7 and means
// "no row" as a search result.
constexpr std::uint32_t kNoRow = 0xFFFFFFFFu;
// A 2-3 tree over at most 2^31 rows is at most 31 levels deep; a damaged
// tree must not be climbed or descended without end.
constexpr int kMaxDepth = 40;

// Word 0 is the row of a leaf or kInner, words 1 to 3 the children, word 4 the parent (0 at the
// root), words 5 to 7 the smallest row under each child. An inner node P over leaves A (row 4) and
// B (row 9), itself the root, reads {kInner, A, B, 0, 0, 4, 9, kNoRow}; leaf A reads {4, 0, 0, 0,
// P, kNoRow, kNoRow, kNoRow}.
struct Node {
  std::array<std::uint32_t, 8> w{};

  bool isLeaf() const { return w[0] != kInner; }
  // Meaningful for inner nodes only. Address 0 is never a node, so an empty third child word means
  // two children.
  int childCount() const { return w[3] != 0 ? 3 : 2; }
  std::uint32_t child(int i) const { return w[static_cast<std::size_t>(1 + i)]; }
  std::uint32_t parent() const { return w[4]; }
};

Node leafNode(std::uint32_t row, std::uint32_t parent) {
  Node n;
  n.w = {row, 0, 0, 0, parent, kNoRow, kNoRow, kNoRow};
  return n;
}

// One change of a tree: every node is read and written through it, the first
// content of each node it overwrites is kept, new nodes are remembered and
// nodes to free wait for the end, so that a failure part way can put the
// tree back as it was.
class TreeChange {
 public:
  TreeChange(HStorage& storage, std::uint32_t handle) : storage_(storage), handle_(handle) {}

  // Must succeed before root() or commit() is used: until then the root is 0, which reads as an
  // empty tree.
  bool begin() {
    HLockedElement h(*storage_.alloc, handle_);
    if (!h || h.size() < 4) return false;
    oldRoot_ = root_ = wordAt(h.bytes(), 0);
    return true;
  }
  std::uint32_t root() const { return root_; }
  void setRoot(std::uint32_t root) { root_ = root; }

  // Looks in the pending changes first, so that later steps of one change see what earlier steps
  // wrote. Code that needs the content in the file calls readStored instead.
  bool read(std::uint32_t address, Node& node) {
    if (auto found = pending_.find(address); found != pending_.end()) {
      node = found->second;
      return true;
    }
    return readStored(address, node);
  }

  // Changes are collected in memory and written at commit, so a failure
  // before then leaves the file's nodes untouched.
  void write(std::uint32_t address, const Node& node) { pending_[address] = node; }

  // The element is allocated at once because parents and children need its address, but its
  // content waits in pending_ until commit. abandon gives the element back.
  bool create(const Node& node, std::uint32_t& address) {
    address = storage_.alloc->alloc(kNodeBytes);
    if (address == 0) return false;
    created_.push_back(address);
    pending_[address] = node;
    return true;
  }

  // Only notes the address. The stored tree still points to the node until commit has written
  // everything, so freeing it here would break the tree if the change failed later.
  void release(std::uint32_t address) { freed_.push_back(address); }

  bool commit() {
    // The old content of every node is read first; a node that cannot be
    // read fails the change before anything is written. Should a write still
    // fail, the nodes written so far get their old content back.
    std::vector<std::pair<std::uint32_t, Node>> originals;
    bool ok = true;
    for (auto& entry : pending_) {
      Node old;
      if (!readStored(entry.first, old)) {
        ok = false;
        break;
      }
      originals.emplace_back(entry.first, old);
    }
    // The handle is locked before the first node is written, so a handle that cannot be reached
    // fails the change while the old tree is still whole.
    HLockedElement h(*storage_.alloc, handle_);
    if (!h) ok = false;
    std::size_t written = 0;
    for (; ok && written < originals.size(); ++written)
      ok = writeStored(originals[written].first, pending_[originals[written].first]);
    // The loop counts the failing node too, because written goes up before ok is tested again:
    // when the third write fails, written is 3 and all three nodes get their old content back,
    // including the one that may be half changed.
    if (!ok) {
      for (std::size_t i = 0; i < written; ++i) writeStored(originals[i].first, originals[i].second);
      h.release();
      abandon();
      return false;
    }
    // The root word changes only after all nodes are written, so the handle never leads to a new
    // root whose content is not there yet.
    if (root_ != oldRoot_) {
      setWordAt(h.bytes(), 0, root_);
      h.markDirty();
    }
    h.release();
    // Freed last, when neither the handle nor a written node refers to these elements any more.
    for (std::uint32_t address : freed_) storage_.alloc->free(address);
    return true;
  }

  // Writes straight to the element, past pending_; commit uses it both for the new content and for
  // putting the old content back.
  bool writeStored(std::uint32_t address, const Node& node) {
    HLockedElement e(*storage_.alloc, address);
    if (!e || e.size() < kNodeBytes) return false;
    for (int k = 0; k < 8; ++k) setWordAt(e.bytes(), k, node.w[static_cast<std::size_t>(k)]);
    return e.markDirty();
  }

  // Frees the nodes made by this change and forgets its writes. The addresses in freed_ are left
  // alone, since those nodes still belong to the stored tree.
  void abandon() {
    for (std::uint32_t address : created_) storage_.alloc->free(address);
    created_.clear();
    pending_.clear();
  }

  // Reads the element itself and needs no handle, so read-only walks can use a TreeChange made
  // with handle 0 and never call begin.
  bool readStored(std::uint32_t address, Node& node) {
    HLockedElement e(*storage_.alloc, address);
    if (!e || e.size() < kNodeBytes) return false;
    for (int k = 0; k < 8; ++k) node.w[static_cast<std::size_t>(k)] = wordAt(e.bytes(), k);
    return true;
  }

 private:
  HStorage& storage_;
  std::uint32_t handle_;
  // Root found by begin; commit touches the handle only when root_ has moved away from it.
  std::uint32_t oldRoot_ = 0;
  std::uint32_t root_ = 0;
  // Latest content of each changed or new node by address. A node written several times in one
  // change reaches the file once.
  std::unordered_map<std::uint32_t, Node> pending_;
  std::vector<std::uint32_t> created_;
  std::vector<std::uint32_t> freed_;
};

// Orders rows of the relation by the key columns, then by row number.
class RowOrder {
 public:
  // Rows that the key cache hands out stay valid for the whole search, as
  // it only starts over here or when an element changes.
  RowOrder(HStorage& storage, std::uint32_t relation, HKeyList keys)
      : storage_(storage), relation_(relation), keys_(keys) {
    storage_.keyCache.trim();
  }

  // Gives the element of a row, looking each row up in the relation once per RowOrder. False means
  // that the row could not be fetched.
  bool record(std::uint32_t row, std::uint32_t& element) {
    for (const auto& [known, e] : records_) {
      if (known == row) {
        element = e;
        return true;
      }
    }
    if (getRow(storage_, relation_, static_cast<std::int32_t>(row), element) == 0) return false;
    records_.emplace_back(row, element);
    return true;
  }

  // Result is negative when a comes before b. It is 0 only for the same row number: with equal
  // keys, row 7 comes before row 12, so rows with duplicate keys still have one exact place in the
  // tree. Both routes below must order rows alike, or a descent would miss rows that were placed
  // by the other.
  bool compareRows(std::uint32_t a, std::uint32_t b, int& result) {
    if (a == b) {
      result = 0;
      return true;
    }
    // Decoded rows are used only when the cache has both; otherwise the stored records are
    // compared.
    if (const HDecodedKeyCache::Row* rowA = cachedRow(a)) {
      if (const HDecodedKeyCache::Row* rowB = cachedRow(b)) {
        result = 0;
        for (const HColumnDesc& key : keys_) {
          if (key.type == kTypeRelation) continue;
          result = rowA->value(key.position).compare(rowB->value(key.position));
          if (result != 0) break;
        }
        if (result == 0) result = a < b ? -1 : 1;
        return true;
      }
    }
    std::uint32_t ea = 0;
    std::uint32_t eb = 0;
    if (!record(a, ea) || !record(b, eb)) return false;
    if (compareRecords(storage_, result, ea, eb, keys_) == 0) return false;
    if (result == 0) result = a < b ? -1 : 1;
    return true;
  }

  // A stored row against a search key; the key's extra value, when present,
  // is a row number that breaks ties.
  bool compareWithKey(std::uint32_t row, const HKeyValues& key, int& result) {
    // One search compares the same rows at neighbouring levels.
    if (&key == lastKey_) {
      for (const auto& [known, r] : keyResults_) {
        if (known == row) {
          result = r;
          return true;
        }
      }
    } else {
      lastKey_ = &key;
      keyResults_.clear();
    }
    if (!compareStoredWithKey(row, key, result)) return false;
    keyResults_.emplace_back(row, result);
    return true;
  }

 private:
  const HDecodedKeyCache::Row* cachedRow(std::uint32_t row) {
    return storage_.keyCache.row(storage_, relation_, static_cast<std::int32_t>(row), keys_);
  }

  // compareRecordWithValues on the decoded row; false when it has none.
  bool compareCachedWithKey(std::uint32_t row, const HKeyValues& key, int& result) {
    // False here is not a failure: it sends compareStoredWithKey to the stored record instead, for
    // a short key as well as for a row the cache does not have.
    if (key.count() < static_cast<int>(keys_.size())) return false;
    const HDecodedKeyCache::Row* cached = cachedRow(row);
    if (cached == nullptr) return false;
    result = 0;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      const HColumnDesc& column = keys_[i];
      if (column.type == kTypeRelation) continue;
      // Search values go by their place in the key list, the row's values by column position; the
      // two numbers can differ.
      result = cached->value(column.position).compareWith(key.at(static_cast<int>(i)));
      if (result != 0) return true;
    }
    return true;
  }

  bool compareStoredWithKey(std::uint32_t row, const HKeyValues& key, int& result) {
    if (!compareCachedWithKey(row, key, result)) {
      std::uint32_t element = 0;
      if (!record(row, element)) return false;
      if (compareRecordWithValues(storage_, result, element, key, keys_) == 0) return false;
    }
    // With two key columns, a third value in the search key is taken as a row number. Without it,
    // all rows with equal columns compare as 0; with it, only that one row does. A null third
    // value is ignored.
    if (result == 0 && key.count() > static_cast<int>(keys_.size())) {
      const auto* wanted = static_cast<const std::int32_t*>(key.at(static_cast<int>(keys_.size())));
      if (wanted != nullptr) {
        const std::int32_t r = static_cast<std::int32_t>(row);
        result = r < *wanted ? -1 : (r > *wanted ? 1 : 0);
      }
    }
    return true;
  }

 private:
  HStorage& storage_;
  std::uint32_t relation_;
  HKeyList keys_;
  // One search or change meets a few dozen rows: a short list is faster
  // than a hash table here.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> records_;
  const HKeyValues* lastKey_ = nullptr;
  std::vector<std::pair<std::uint32_t, int>> keyResults_;
};

// An empty blob or text counts as NULL just like a missing value. The searches use this to answer
// "nothing found" without entering the tree.
bool keyHasNull(const HKeyValues& key, HKeyList keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const void* value = key.at(static_cast<int>(i));
    if (value == nullptr) return true;
    if ((keys[i].type == kTypeBlob || keys[i].type == kTypeText) &&
        static_cast<const HMemoryStream*>(value)->contentSize() == 0)
      return true;
  }
  return false;
}

// Clears ok on failure and never sets it, so a caller can gather several calls into one flag.
std::uint32_t smallestOf(TreeChange& tree, std::uint32_t address, bool& ok) {
  Node n;
  if (!tree.read(address, n)) {
    ok = false;
    return kNoRow;
  }
  return n.isLeaf() ? n.w[0] : n.w[5];
}

// Makes node an inner node over one to three kids in order, working out their smallest rows and
// pointing each kid back to address. The caller sets the parent word beforehand. Kids must already
// be readable through the tree, and more than three would be cut off, so insertChild splits first.
bool setChildren(TreeChange& tree, std::uint32_t address, Node& node, const std::vector<std::uint32_t>& kids) {
  bool ok = true;
  node.w[0] = kInner;
  for (int i = 0; i < 3; ++i) {
    const bool present = i < static_cast<int>(kids.size());
    node.w[static_cast<std::size_t>(1 + i)] = present ? kids[static_cast<std::size_t>(i)] : 0;
    node.w[static_cast<std::size_t>(5 + i)] =
        present ? smallestOf(tree, kids[static_cast<std::size_t>(i)], ok) : kNoRow;
  }
  for (std::uint32_t kid : kids) {
    Node child;
    if (!tree.read(kid, child)) return false;
    // Only kids that move get a new parent word; the others need no write.
    if (child.w[4] != address) {
      child.w[4] = address;
      tree.write(kid, child);
    }
  }
  tree.write(address, node);
  return ok;
}

int childIndex(const Node& parent, std::uint32_t child) {
  for (int i = 0; i < parent.childCount(); ++i)
    if (parent.child(i) == child) return i;
  return -1;
}

// Carries a node's smallest row up the path while it is a first child.
bool carryUp(TreeChange& tree, std::uint32_t address) {
  for (int depth = 0; depth < kMaxDepth; ++depth) {
    Node node;
    if (!tree.read(address, node)) return false;
    if (node.parent() == 0) return true;
    Node parent;
    if (!tree.read(node.parent(), parent)) return false;
    const int i = childIndex(parent, address);
    if (i < 0) return false;
    parent.w[static_cast<std::size_t>(5 + i)] = node.isLeaf() ? node.w[0] : node.w[5];
    tree.write(node.parent(), parent);
    // A node's own smallest row is that of its first child, so a change under a later child does
    // not show further up.
    if (i != 0) return true;
    address = node.parent();
  }
  return false;
}

std::vector<std::uint32_t> childrenOf(const Node& node) {
  std::vector<std::uint32_t> kids;
  for (int i = 0; i < node.childCount(); ++i) kids.push_back(node.child(i));
  return kids;
}

// Puts child at position among the parent's children, splitting a full parent and passing the new
// sibling up level by level. With children 10, 20, 30 and a new 15 at position 1, the list becomes
// 10, 15, 20, 30: the parent keeps 10 and 15, the sibling takes 20 and 30 and goes in right after
// the parent.
bool insertChild(TreeChange& tree, std::uint32_t parentAddress, int position, std::uint32_t child, int depth) {
  if (depth > kMaxDepth) return false;
  Node parent;
  if (!tree.read(parentAddress, parent)) return false;
  std::vector<std::uint32_t> kids = childrenOf(parent);
  kids.insert(kids.begin() + position, child);
  if (kids.size() <= 3) return setChildren(tree, parentAddress, parent, kids) && carryUp(tree, parentAddress);
  Node sibling;
  std::uint32_t siblingAddress = 0;
  if (!tree.create(sibling, siblingAddress)) return false;
  // A provisional parent: if the grandparent splits as well, setChildren corrects the word in the
  // nodes that move.
  sibling.w[4] = parent.parent();
  if (!setChildren(tree, parentAddress, parent, {kids[0], kids[1]})) return false;
  if (!setChildren(tree, siblingAddress, sibling, {kids[2], kids[3]})) return false;
  // Splitting the root is the one way the tree grows taller. It adds a level above all leaves at
  // once, which keeps them at equal depth.
  if (parent.parent() == 0) {
    Node root;
    std::uint32_t rootAddress = 0;
    if (!tree.create(root, rootAddress)) return false;
    root.w[4] = 0;
    if (!setChildren(tree, rootAddress, root, {parentAddress, siblingAddress})) return false;
    tree.setRoot(rootAddress);
    return true;
  }
  if (!carryUp(tree, parentAddress)) return false;
  Node grand;
  if (!tree.read(parent.parent(), grand)) return false;
  const int i = childIndex(grand, parentAddress);
  if (i < 0) return false;
  return insertChild(tree, parent.parent(), i + 1, siblingAddress, depth + 1);
}

// Takes child out of the parent and repairs a parent left with one child, since inner nodes must
// have two or three. The child's own element is not released here; that is up to the caller.
bool removeChild(TreeChange& tree, std::uint32_t parentAddress, std::uint32_t child, int depth) {
  if (depth > kMaxDepth) return false;
  Node parent;
  if (!tree.read(parentAddress, parent)) return false;
  std::vector<std::uint32_t> kids = childrenOf(parent);
  auto at = std::find(kids.begin(), kids.end(), child);
  if (at == kids.end()) return false;
  kids.erase(at);
  if (kids.size() == 2) return setChildren(tree, parentAddress, parent, kids) && carryUp(tree, parentAddress);

  const std::uint32_t only = kids[0];
  // A root with one child is not needed: that child becomes the root and the tree loses a level.
  // Its parent word must become 0, because walks recognise the root by it.
  if (parent.parent() == 0) {
    tree.release(parentAddress);
    Node s;
    if (!tree.read(only, s)) return false;
    s.w[4] = 0;
    tree.write(only, s);
    tree.setRoot(only);
    return true;
  }
  const std::uint32_t grandAddress = parent.parent();
  Node grand;
  if (!tree.read(grandAddress, grand)) return false;
  const int i = childIndex(grand, parentAddress);
  if (i < 0) return false;
  // The emptied parent's one child goes to a neighbour: it borrows from a
  // neighbour with three children, or joins one with two and the parent goes.
  const bool right = i == 0;
  // The first child uses the neighbour on its right, any other the one on its left, so the
  // neighbour always exists.
  const std::uint32_t neighbourAddress = grand.child(right ? 1 : i - 1);
  Node neighbour;
  if (!tree.read(neighbourAddress, neighbour)) return false;
  std::vector<std::uint32_t> theirs = childrenOf(neighbour);
  if (theirs.size() == 3) {
    std::vector<std::uint32_t> mine;
    // Children must stay in key order across both nodes. With 7 left over and a right neighbour 9,
    // 12, 15 the result is 7, 9 and 12, 15; with 9 left over and a left neighbour 1, 3, 5 it is 1,
    // 3 and 5, 9.
    if (right) {
      mine = {only, theirs.front()};
      theirs.erase(theirs.begin());
    } else {
      mine = {theirs.back(), only};
      theirs.pop_back();
    }
    if (!setChildren(tree, neighbourAddress, neighbour, theirs)) return false;
    if (!setChildren(tree, parentAddress, parent, mine)) return false;
    // The right-hand node of the pair goes first; it is never a first child, so its walk ends at
    // the grandparent. The left-hand one may carry its smallest row further up.
    return carryUp(tree, right ? neighbourAddress : parentAddress) &&
           carryUp(tree, right ? parentAddress : neighbourAddress);
  }
  if (right)
    theirs.insert(theirs.begin(), only);
  else
    theirs.push_back(only);
  if (!setChildren(tree, neighbourAddress, neighbour, theirs)) return false;
  if (!carryUp(tree, neighbourAddress)) return false;
  tree.release(parentAddress);
  // The grandparent now loses the emptied parent and may itself be left with one child, so the
  // repair goes on one level higher.
  return removeChild(tree, grandAddress, parentAddress, depth + 1);
}

// The leaf of `row`, found by comparing rows; 0 when the row is not indexed.
bool findRowLeaf(TreeChange& tree, RowOrder& order, std::uint32_t row, std::uint32_t& leaf) {
  // Compares with the row's present key values, so a row must be taken out of the index before its
  // key columns change; afterwards the descent could go down the wrong branch. An empty tree gives
  // false rather than leaf 0.
  leaf = 0;
  std::uint32_t address = tree.root();
  for (int depth = 0; address != 0 && depth <= kMaxDepth; ++depth) {
    Node n;
    if (!tree.read(address, n)) return false;
    if (n.isLeaf()) {
      if (n.w[0] == row) leaf = address;
      return true;
    }
    int c = 0;
    if (!order.compareRows(n.w[5], row, c)) return false;
    // Even the smallest row of this subtree comes after the wanted one, so it is not indexed.
    if (c > 0) return true;
    if (!order.compareRows(n.w[6], row, c)) return false;
    if (c > 0) {
      address = n.child(0);
    } else if (n.childCount() == 2) {
      address = n.child(1);
    } else {
      if (!order.compareRows(n.w[7], row, c)) return false;
      address = c > 0 ? n.child(1) : n.child(2);
    }
  }
  return false;
}

// The neighbouring leaf before (step -1) or after (+1), 0 at either end.
bool neighbourLeaf(HStorage& storage, std::uint32_t leaf, int step, std::uint32_t& result) {
  // Climbs until a parent has a child on the wanted side, then goes down along the near edge of
  // that subtree. Reaching the root first means that the leaf was the first or last one, which is
  // a success with result 0.
  TreeChange reader(storage, 0);
  result = 0;
  std::uint32_t address = leaf;
  Node node;
  if (!reader.readStored(address, node)) return false;
  int depth = 0;
  for (;; ++depth) {
    if (depth > kMaxDepth) return false;
    if (node.parent() == 0) return true;
    Node parent;
    if (!reader.readStored(node.parent(), parent)) return false;
    const int i = childIndex(parent, address);
    if (i < 0) return false;
    const int j = i + step;
    address = node.parent();
    node = parent;
    if (j >= 0 && j < parent.childCount()) {
      address = parent.child(j);
      break;
    }
  }
  // All leaves lie at the same depth, so the way down takes as many steps as the way up; depth 0
  // means that the neighbour is itself a leaf. Running out of steps shows a damaged tree.
  for (; depth >= 0; --depth) {
    if (!reader.readStored(address, node)) return false;
    if (node.isLeaf()) {
      result = address;
      return true;
    }
    address = step < 0 ? node.child(node.childCount() - 1) : node.child(0);
  }
  return false;
}

bool leafRow(HStorage& storage, std::uint32_t leaf, std::uint32_t& row) {
  TreeChange reader(storage, 0);
  Node n;
  if (!reader.readStored(leaf, n) || !n.isLeaf()) return false;
  row = n.w[0];
  return true;
}

// The leaf of the first row whose key equals the search key, 0 when none.
// The descent takes the last child whose smallest row is below the key: the
// first row at or above the key then lies in that subtree or just after it,
// so no row before the one found can be equal.
bool findFirstEqual(HStorage& storage, std::uint32_t root, RowOrder& order, const HKeyValues& key, std::uint32_t& leaf,
                    std::uint32_t& row) {
  TreeChange reader(storage, 0);
  leaf = 0;
  row = kNoRow;
  std::uint32_t address = root;
  Node n;
  for (int depth = 0;; ++depth) {
    if (address == 0) return true;
    if (depth > kMaxDepth || !reader.readStored(address, n)) return false;
    if (n.isLeaf()) break;
    // With key 5 and leaves 3, 4 under one node and 5, 5 under the next, the second node's
    // smallest row is not below 5, so the first is taken, and in it leaf 4. The first 5 is then
    // the leaf after it. Child 0 is the fallback and needs no comparison.
    int chosen = 0;
    for (int i = n.childCount() - 1; i >= 1; --i) {
      int c = 0;
      if (!order.compareWithKey(n.w[static_cast<std::size_t>(5 + i)], key, c)) return false;
      if (c < 0) {
        chosen = i;
        break;
      }
    }
    address = n.child(chosen);
  }
  int c = 0;
  if (!order.compareWithKey(n.w[0], key, c)) return false;
  std::uint32_t candidate = address;
  std::uint32_t candidateRow = n.w[0];
  // A leaf at or above the key is reached only when every level took child 0, so it is the first
  // leaf of the tree and nothing comes before it.
  if (c < 0) {
    if (!neighbourLeaf(storage, address, 1, candidate)) return false;
    if (candidate == 0) return true;
    if (!leafRow(storage, candidate, candidateRow) || !order.compareWithKey(candidateRow, key, c)) return false;
  }
  if (c == 0) {
    leaf = candidate;
    row = candidateRow;
  }
  return true;
}

// ok tells an unreadable handle from an empty tree, as the root is 0 in both cases.
std::uint32_t handleRoot(HStorage& storage, std::uint32_t handle, bool& ok) {
  HLockedElement h(*storage.alloc, handle);
  ok = h && h.size() >= 4;
  return ok ? wordAt(h.bytes(), 0) : 0;
}

bool freeSubtree(HStorage& storage, std::uint32_t address, int depth, std::unordered_set<std::uint32_t>& seen) {
  // seen stops a damaged tree in which two parents share a child from having that child freed
  // twice.
  if (depth > kMaxDepth || !seen.insert(address).second) return false;
  TreeChange reader(storage, 0);
  Node n;
  if (!reader.readStored(address, n)) return false;
  bool ok = true;
  // The children's addresses come from the copy in n, so the node can be freed after them. A
  // failing child does not keep its siblings from being freed; it only makes the result false.
  if (!n.isLeaf())
    for (int i = 0; i < n.childCount(); ++i)
      if (n.child(i) != 0) ok = freeSubtree(storage, n.child(i), depth + 1, seen) && ok;
  return storage.alloc->free(address) != 0 && ok;
}

}  // namespace

// Adds one row, or changes nothing and returns 0. Equal keys are accepted and stand in row number
// order, so uniqueness must be checked before this call.
int indexInsert(HStorage& storage, std::uint32_t handle, std::uint32_t relation, std::int32_t row, HKeyList keys) {
  if (storage.alloc == nullptr || row < 0) return 0;
  const std::uint32_t n = static_cast<std::uint32_t>(row);
  TreeChange tree(storage, handle);
  if (!tree.begin()) return 0;
  RowOrder order(storage, relation, keys);
  std::uint32_t element = 0;
  // In an empty tree no comparison would read the row, so this is what refuses a row that does not
  // exist.
  if (!order.record(n, element)) return 0;
  if (tree.root() == 0) {
    std::uint32_t leaf = 0;
    if (!tree.create(leafNode(n, 0), leaf)) return 0;
    tree.setRoot(leaf);
    return tree.commit() ? 1 : 0;
  }
  // Every comparison is made before the tree changes.
  std::uint32_t address = tree.root();
  Node node;
  for (int depth = 0;; ++depth) {
    if (depth > kMaxDepth || !tree.read(address, node)) return 0;
    if (node.isLeaf()) break;
    int c = 0;
    // The first child's smallest row is not compared: a row below everything in the tree also
    // belongs under child 0.
    if (!order.compareRows(n, node.w[6], c)) return 0;
    if (c < 0) {
      address = node.child(0);
    } else if (node.childCount() == 2) {
      address = node.child(1);
    } else {
      if (!order.compareRows(n, node.w[7], c)) return 0;
      address = c < 0 ? node.child(1) : node.child(2);
    }
  }
  int c = 0;
  if (!order.compareRows(n, node.w[0], c)) return 0;
  // A row already in the index would stand twice and could not be removed
  // exactly.
  if (c == 0) return 0;
  bool ok = true;
  // The only leaf is the root. Its element becomes the inner node and both rows move to new
  // leaves, so the root address and the handle stay as they are.
  if (node.parent() == 0) {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    ok = tree.create(leafNode(node.w[0], address), a) && tree.create(leafNode(n, address), b);
    Node root;
    ok = ok &&
         setChildren(tree, address, root, c < 0 ? std::vector<std::uint32_t>{b, a} : std::vector<std::uint32_t>{a, b});
  } else {
    Node parent;
    std::uint32_t fresh = 0;
    ok = tree.read(node.parent(), parent) && tree.create(leafNode(n, node.parent()), fresh);
    const int i = ok ? childIndex(parent, address) : -1;
    // The new leaf takes the found leaf's position when its row comes before it, pushing that leaf
    // to the right, or else the position after it.
    ok = ok && i >= 0 && insertChild(tree, node.parent(), c < 0 ? i : i + 1, fresh, 0);
  }
  if (!ok) {
    tree.abandon();
    return 0;
  }
  return tree.commit() ? 1 : 0;
}

// Removes one row, or changes nothing and returns 0, also when the row is not in the index.
int indexRemove(HStorage& storage, std::uint32_t handle, std::uint32_t relation, std::int32_t row, HKeyList keys) {
  if (storage.alloc == nullptr || row < 0) return 0;
  TreeChange tree(storage, handle);
  if (!tree.begin()) return 0;
  RowOrder order(storage, relation, keys);
  std::uint32_t leaf = 0;
  if (!findRowLeaf(tree, order, static_cast<std::uint32_t>(row), leaf) || leaf == 0) return 0;
  Node node;
  if (!tree.read(leaf, node)) return 0;
  bool ok = true;
  // The last row leaves an empty tree, stored as root 0.
  if (node.parent() == 0)
    tree.setRoot(0);
  else
    ok = removeChild(tree, node.parent(), leaf, 0);
  tree.release(leaf);
  if (!ok) {
    tree.abandon();
    return 0;
  }
  return tree.commit() ? 1 : 0;
}

// Places the cursor on the first row equal to its search key. It is cleared first, so both a
// failure and a search without a match leave rowNumber at -1; only the return value tells them
// apart.
int indexSeek(HStorage& storage, std::uint32_t handle, HIndexCursor& cursor) {
  cursor.leaf = 0;
  cursor.rowElement = 0;
  cursor.rowNumber = -1;
  if (storage.alloc == nullptr || cursor.searchKey == nullptr) return 0;
  bool ok = false;
  const std::uint32_t root = handleRoot(storage, handle, ok);
  if (!ok) return 0;
  // A key with a NULL matches no row, not even one with NULLs in the same columns.
  if (keyHasNull(*cursor.searchKey, cursor.keyColumns)) return 1;
  RowOrder order(storage, cursor.relation, cursor.keyColumns);
  std::uint32_t leaf = 0;
  std::uint32_t row = kNoRow;
  if (!findFirstEqual(storage, root, order, *cursor.searchKey, leaf, row)) return 0;
  if (leaf == 0) return 1;
  std::uint32_t element = 0;
  if (!order.record(row, element)) return 0;
  cursor.leaf = leaf;
  cursor.rowNumber = static_cast<std::int32_t>(row);
  cursor.rowElement = element;
  return 1;
}

// Moves to the next row with the same key. A cursor that is already past the end stays there and
// still gives 1.
int indexNext(HStorage& storage, HIndexCursor& cursor) {
  if (cursor.rowNumber < 0 || cursor.leaf == 0) {
    cursor.rowElement = 0;
    cursor.rowNumber = -1;
    return 1;
  }
  if (storage.alloc == nullptr || cursor.searchKey == nullptr) return 0;
  std::uint32_t next = 0;
  if (!neighbourLeaf(storage, cursor.leaf, 1, next)) return 0;
  std::uint32_t row = 0;
  int c = 1;
  RowOrder order(storage, cursor.relation, cursor.keyColumns);
  if (next != 0 && (!leafRow(storage, next, row) || !order.compareWithKey(row, *cursor.searchKey, c))) return 0;
  // Rows with equal keys stand side by side, so the first different one ends the search.
  if (next == 0 || c != 0) {
    cursor.leaf = 0;
    cursor.rowElement = 0;
    cursor.rowNumber = -1;
    return 1;
  }
  std::uint32_t element = 0;
  if (getRow(storage, cursor.relation, static_cast<std::int32_t>(row), element) == 0) return 0;
  // Each step must move forward in the index order, so a damaged leaf chain
  // cannot walk in a circle.
  int step = 0;
  // When the index orders by more columns than are searched, row numbers need not rise: row 12
  // with (5, 1) rightly comes before row 9 with (5, 2), and step is negative. Otherwise step is 0
  // and the row number must grow, so 9 after 12 fails.
  if (cursor.orderColumns.size() > cursor.keyColumns.size() &&
      !compareRecords(storage, step, cursor.rowElement, element, cursor.orderColumns))
    return 0;
  if (step > 0 || (step == 0 && row <= static_cast<std::uint32_t>(cursor.rowNumber))) return 0;
  cursor.leaf = next;
  cursor.rowNumber = static_cast<std::int32_t>(row);
  cursor.rowElement = element;
  return 1;
}

// Like indexSeek but without a cursor: gives the number of the first equal row, or -1 with result
// 1 when there is none.
int indexFindRow(HStorage& storage, std::uint32_t handle, std::uint32_t relation, const HKeyValues& searchKey,
                 HKeyList keys, std::int32_t& row) {
  row = -1;
  if (storage.alloc == nullptr) return 0;
  bool ok = false;
  const std::uint32_t root = handleRoot(storage, handle, ok);
  if (!ok) return 0;
  if (keyHasNull(searchKey, keys)) return 1;
  RowOrder order(storage, relation, keys);
  std::uint32_t leaf = 0;
  std::uint32_t found = kNoRow;
  if (!findFirstEqual(storage, root, order, searchKey, leaf, found)) return 0;
  if (leaf != 0) row = static_cast<std::int32_t>(found);
  return 1;
}

// Returns the handle of a new index over the table's rows, 0 on failure. Rows with equal keys are
// all taken in.
std::uint32_t buildIndex(HStorage& storage, std::uint32_t tableRow, HKeyList keys) {
  if (storage.alloc == nullptr) return 0;
  std::uint32_t relation = 0;
  {
    // The block ends the lock on the table's row before anything is allocated; word 3 needs at
    // least 16 bytes.
    HLockedElement row(*storage.alloc, tableRow);
    if (!row || row.size() < 16) return 0;
    relation = wordAt(row.bytes(), 3);
  }
  const std::uint32_t handle = storage.alloc->alloc(4);
  if (handle == 0) return 0;
  HRelationIterator it;
  int ok = firstRow(storage, relation, it);
  while (ok != 0 && it.atEnd(storage.wordsPerPage) == 0) {
    ok = indexInsert(storage, handle, relation, it.rowNumber(storage.wordsPerPage), keys);
    if (ok != 0) ok = nextRow(storage, it);
  }
  if (ok == 0) {
    // Each row was committed on its own, so the rows indexed so far must be freed together with
    // the handle.
    dropIndex(storage, handle);
    return 0;
  }
  return handle;
}

int dropIndex(HStorage& storage, std::uint32_t handle) {
  // Handle 0 means that there is no index, and dropping it succeeds.
  if (handle == 0) return 1;
  if (storage.alloc == nullptr) return 0;
  bool ok = false;
  const std::uint32_t root = handleRoot(storage, handle, ok);
  if (!ok) return 0;
  std::unordered_set<std::uint32_t> seen;
  const bool freed = root == 0 || freeSubtree(storage, root, 0, seen);
  // The handle is freed even when part of the tree could not be, but the result then reports the
  // failure.
  return storage.alloc->free(handle) != 0 && freed ? 1 : 0;
}
