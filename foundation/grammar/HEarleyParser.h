#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/grammar/HParseTree.h"
#include "foundation/grammar/HToken.h"

class HGrammar;
class HParseNode;
class HParserProductions;

// An item of the chart: a production, where it started, and the index of
// its next symbol (1 the first right-hand symbol, the length when complete).
struct HEarleyItem {
  std::int32_t production;
  std::int32_t origin;
  std::int32_t dot;
};

// A node of the derivation the parser builds after the chart: a symbol over
// a span of tokens and, once resolved, the child nodes of the production
// chosen for it.
class HDerivationNode {
 public:
  // The child nodes of an alternative: a run in the parser's arena.
  class Children {
   public:
    Children() = default;
    Children(HDerivationNode* const* data, int size) : data_(data), size_(size) {}
    HDerivationNode* const* data() const { return data_; }
    std::size_t size() const { return static_cast<std::size_t>(size_); }
    bool empty() const { return size_ == 0; }
    HDerivationNode* operator[](std::size_t i) const { return data_[i]; }
    HDerivationNode* front() const { return data_[0]; }
    HDerivationNode* back() const { return data_[size_ - 1]; }
    HDerivationNode* const* begin() const { return data_; }
    HDerivationNode* const* end() const { return data_ + size_; }

   private:
    HDerivationNode* const* data_ = nullptr;
    int size_ = 0;
  };

  HDerivationNode() = default;
  HDerivationNode(const HDerivationNode&) = delete;
  HDerivationNode& operator=(const HDerivationNode&) = delete;

  HDerivationNode* parent() const { return parent_; }
  std::int32_t symbol() const { return symbol_; }
  std::int32_t start() const { return start_; }
  std::int32_t end() const { return end_; }
  int alternativeCount() const { return hasAlternative_ ? 1 : 0; }
  Children alternative(int) const { return Children(children_, childCount_); }

 private:
  friend class HEarleyParser;
  // A production being fitted over the node's span: the starts of its
  // children (a run in the parser's start pool), resolved from the last
  // child down to next. A child ends where the next one starts, the last
  // where the node ends. Kept in the parser's candidate pool, each node's
  // as a list whose head is tried first.
  struct Candidate {
    std::int32_t production;
    std::size_t starts;
    int next;
  };
  void reset(HDerivationNode* parent, std::int32_t symbol, std::int32_t start, std::int32_t end) {
    parent_ = parent;
    symbol_ = symbol;
    start_ = start;
    end_ = end;
    indexInParent_ = 0;
    builtAt_ = 0;
    hasAlternative_ = false;
    children_ = nullptr;
    childCount_ = 0;
    candidates_ = -1;
  }

  // Nodes and their child lists come from the parser's arena and go all at
  // once after a parse: a heap block per node, and one per child list,
  // made long inputs grow faster than their length.
  HDerivationNode* parent_ = nullptr;
  HDerivationNode** children_ = nullptr;
  std::int32_t symbol_ = 0;
  std::int32_t start_ = 0;
  std::int32_t end_ = 0;
  std::int32_t indexInParent_ = 0;
  std::int32_t builtAt_ = 0;  // the node's place in the order the tree is built in
  std::int32_t childCount_ = 0;
  std::int32_t candidates_ = -1;  // the head of its list in the pool, -1 none
  bool hasAlternative_ = false;
};

// Parses a token sequence against a grammar by Earley's chart algorithm and
// returns the first derivation found. Owns its grammar.
class HEarleyParser {
 public:
  explicit HEarleyParser(HGrammar* grammar);
  ~HEarleyParser();
  HEarleyParser(const HEarleyParser&) = delete;
  HEarleyParser& operator=(const HEarleyParser&) = delete;

  HGrammar* grammar() const { return grammar_; }
  const HParserProductions& productions() const { return *productions_; }
  // Reads up to and including the first token of kind 0. A new node owned by
  // the caller, or null without a parse or without a token before the end.
  HParseNode* parse(HTokenStream& tokens);
  // The same parse, given as the tree HParseTree(*parse(tokens)) would
  // build, without the parse nodes; owned by the caller, or null.
  HParseTree* parseTree(HTokenStream& tokens);
  // The tokens of the last parse, the end token included.
  const HTokenArray& tokens() const { return tokens_; }
  std::int32_t position() const { return position_; }

 private:
  struct Key {
    std::int32_t position, production, origin, dot;
    bool operator==(const Key& o) const {
      return position == o.position && production == o.production && origin == o.origin && dot == o.dot;
    }
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  // The items of the set being built in one open-addressed table: a parse
  // adds an item per step, and a node per item made the allocator the
  // parser's main cost. Only the newest set takes items, so the table holds
  // one set and is emptied item by item when the next begins.
  class KeySet {
   public:
    // False when the key was there already.
    bool insert(const Key& key);
    // Empties the table by the slots taken, keeping its size.
    void clear();
    // Empties it and gives back a table much larger than a statement needs.
    void trim();

   private:
    std::size_t slotOf(const Key& key) const;
    void grow();
    std::vector<Key> slots_;  // position -1: free
    std::vector<std::size_t> used_;
    std::size_t count_ = 0;
  };
  std::int32_t nextSymbol(const HEarleyItem& item) const;
  std::int32_t leftOf(const HEarleyItem& item) const;
  // Adds to the set being built: items_ for a waiting item, completed_ for
  // a complete one.
  void add(bool complete, std::int32_t setPosition, const HEarleyItem& item);
  // The end of waiting set k in items_ (the array's end while k is built).
  std::size_t itemEnd(std::int32_t k) const;
  std::size_t completedEnd(std::size_t e) const;
  void releaseSets();
  void releaseWaitingSets();
  void advance(const HEarleyItem& item);
  void advanceWaiting(std::int32_t set, std::int32_t symbol);
  void predict(std::int32_t k);
  void complete(std::int32_t k);
  // Reads the input, fills the chart and walks the derivation into root;
  // false without a parse. endDerivation gives the derivation back, whatever
  // the outcome.
  bool derive(HTokenStream& stream, HDerivationNode& root);
  bool walk(HDerivationNode& root);
  void endDerivation(HDerivationNode& root);

  // The derivation walk.
  HDerivationNode* newNode(HDerivationNode* parent, std::int32_t symbol, std::int32_t start, std::int32_t end);
  // Room for n child pointers, in the arena.
  HDerivationNode** newChildren(std::size_t n);
  // Gives the node's children and everything below them back for reuse
  // in this parse.
  void dropAlternative(HDerivationNode* node);
  void pushCandidate(HDerivationNode* node, const HDerivationNode::Candidate& candidate);
  HDerivationNode::Candidate popCandidate(HDerivationNode* node);
  void dropCandidates(HDerivationNode* node);
  // Frees the whole derivation at once, keeping the first blocks.
  void resetArena();
  // Forgets the set being built in the de-duplication table.
  void closeSet();
  bool expand(HDerivationNode* node);
  bool tryCandidates(HDerivationNode* node);
  bool tryCandidate(HDerivationNode* node, HDerivationNode::Candidate candidate);
  // The complete items of symbol from origin to end, in completion order, or
  // null (and 0).
  const HEarleyItem* completedSpan(std::int32_t end, std::int32_t symbol, std::int32_t origin,
                                   std::int32_t& count) const;
  // The smallest origin of a complete item of symbol ending at end; -1
  // without one.
  std::int32_t smallestStart(std::int32_t end, std::int32_t symbol) const;
  bool hasItem(std::int32_t position, std::int32_t production, std::int32_t origin, std::int32_t dot) const;
  // A waiting item of the finished chart without its origin, and where it waits.
  struct Waiting {
    std::int32_t production;
    std::int32_t dot;
    std::int32_t position;
  };
  // The positions at which (production, origin, dot) waits, ascending, or
  // null (and 0).
  const Waiting* waitingAt(std::int32_t production, std::int32_t origin, std::int32_t dot, std::int32_t& count) const;
  void indexWaiting();
  void releaseWaitingIndex();
  HParseNode* buildParse(HDerivationNode& root);
  HParseTree* buildTree(HDerivationNode& root);
  static HDerivationNode* previousInWalk(HDerivationNode* node);

  HGrammar* grammar_;
  std::unique_ptr<HParserProductions> productions_;
  std::vector<std::vector<std::int32_t>> byLeft_;  // production indexes per nonterminal
  // Every production's symbols in one array, each followed by -1: the
  // symbol at an item's dot is one look-up.
  std::vector<std::int32_t> symbols_;
  std::vector<std::size_t> symbolStart_;
  std::vector<std::int32_t> left_;       // per production
  std::vector<std::int32_t> predicted_;  // position stamp per nonterminal
  std::int32_t position_ = 0;
  // The chart's sets one after the other, as a parse only ever adds to the
  // newest set: itemStart_[k] is where waiting set k begins in items_, and
  // completedStart_[e] where the complete items ending at e + 1 begin.
  std::vector<HEarleyItem> items_;
  std::vector<std::size_t> itemStart_;
  std::vector<HEarleyItem> completed_;
  std::vector<std::size_t> completedStart_;
  // The closed waiting sets' items by next symbol, each set's in its own
  // place (as in items_), keeping the set's order within one symbol.
  struct Waiter {
    std::int32_t symbol;
    std::uint32_t item;
  };
  std::vector<Waiter> waitingBySymbol_;
  // After the chart: its waiting items grouped by origin (waitingStart_[o]
  // begins origin o's), each group ordered by production and dot, then
  // position. The walk reads the groups of nearby origins one after the
  // other; a hash table over the items made each look-up a cache miss on
  // long inputs.
  std::vector<Waiting> waiting_;
  std::vector<std::uint32_t> waitingStart_;
  std::vector<std::uint32_t> waitingCursor_;  // where each group fills, while it is built
  // Sets up to this size are read from their start rather than searched.
  static constexpr std::size_t kReadWhole = 24;
  // Keeps the set being built free of duplicates while its order stays the
  // order of discovery, on which the derivation chosen depends. Per dotted
  // production (its place in symbols_): the set it was last added to, plus
  // one, and that item's origin, or kManyOrigins once a second origin came
  // in that set; only then are its items looked up in chart_.
  std::vector<std::int32_t> seenSet_;
  std::vector<std::int32_t> seenOrigin_;
  static constexpr std::int32_t kManyOrigins = -2;
  KeySet chart_;
  HTokenArray tokens_{20, 256};
  // Kept between parses with its working lists.
  std::unique_ptr<HParseTree::Builder> treeBuilder_;
  // The derivation's arena: blocks of nodes and of child pointers, taken
  // in turn; the first block of each kind stays between parses, sized for
  // a statement. Dropped nodes are reused within the parse (a list through
  // their parent), and a dropped child list when it is the newest.
  template <typename T>
  struct Arena {
    std::vector<std::unique_ptr<T[]>> blocks;
    std::vector<std::size_t> sizes;
    std::size_t block = 0;  // the block taken from
    std::size_t used = 0;   // in that block
    T* take(std::size_t n, std::size_t firstSize);
    void giveBack(T* run, std::size_t n);
    void reset();
  };
  Arena<HDerivationNode> nodes_;
  Arena<HDerivationNode*> childLists_;
  HDerivationNode* freeNode_ = nullptr;
  struct CandidateEntry {
    HDerivationNode::Candidate candidate;
    std::int32_t next;
  };
  std::vector<CandidateEntry> candidatePool_;
  std::int32_t freeCandidate_ = -1;
  std::vector<HDerivationNode*> dropping_;
  // The candidates' starts.
  std::vector<std::int32_t> startPool_;
  std::vector<std::int32_t> spanStarts_;
};
