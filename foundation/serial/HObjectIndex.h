#pragma once

#include <cstdint>

struct HObjectEntry;

// An ordered index of object entries, a 2-3 tree: every entry sits in a
// leaf, all leaves at one depth, and each inner node keeps the smallest key
// of each of its two or three subtrees. Look-ups and inserts are
// logarithmic; equal keys are allowed.
class HObjectIndex {
 public:
  // Three-way compare: negative, 0 or positive.
  using Compare = int (*)(const HObjectEntry*, const HObjectEntry*);
  static constexpr std::uint32_t kOwnsEntries = 1;

  HObjectIndex(Compare compare, std::uint32_t flags);
  ~HObjectIndex();
  HObjectIndex(const HObjectIndex&) = delete;
  HObjectIndex& operator=(const HObjectIndex&) = delete;

  // An entry that compares equal to key, or null.
  HObjectEntry* find(const HObjectEntry* key) const;
  void insert(HObjectEntry* entry);
  bool isEmpty() const { return root_ == nullptr; }

 private:
  struct Node;
  // Puts child at position pos among parent's children; a parent that then
  // has four splits, which may split its own parent in turn.
  void insertChild(Node* parent, int pos, Node* child);
  static void updateSmallest(Node* node);
  void destroy(Node* node);

  Compare compare_;
  Node* root_ = nullptr;
  std::uint32_t flags_;
};
