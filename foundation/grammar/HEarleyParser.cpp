#include "foundation/grammar/HEarleyParser.h"

#include <algorithm>

#include "foundation/grammar/HGrammar.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/grammar/HProductionList.h"

namespace {

// A stable sort that takes no heap block for the short runs nearly every
// set is: std::stable_sort takes a buffer per call.
template <typename It, typename Less>
void sortStable(It first, It last, Less less) {
  if (last - first > 32) {
    std::stable_sort(first, last, less);
    return;
  }
  for (It i = first + (first != last ? 1 : 0); i < last; ++i) {
    auto value = *i;
    It j = i;
    for (; j != first && less(value, *(j - 1)); --j) *j = *(j - 1);
    *j = value;
  }
}

}  // namespace

std::size_t HEarleyParser::KeyHash::operator()(const Key& k) const {
  std::size_t h = static_cast<std::uint32_t>(k.position);
  h = h * 0x9E3779B1u ^ static_cast<std::uint32_t>(k.production);
  h = h * 0x9E3779B1u ^ static_cast<std::uint32_t>(k.origin);
  h = h * 0x9E3779B1u ^ static_cast<std::uint32_t>(k.dot);
  return h ^ (h >> 15);
}

std::size_t HEarleyParser::KeySet::slotOf(const Key& key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = KeyHash()(key) & mask;
  while (slots_[i].position >= 0 && !(slots_[i] == key)) i = (i + 1) & mask;
  return i;
}

void HEarleyParser::KeySet::grow() {
  std::vector<Key> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? 256 : old.size() * 2, Key{-1, 0, 0, 0});
  used_.clear();
  for (const Key& key : old) {
    if (key.position < 0) continue;
    std::size_t i = slotOf(key);
    slots_[i] = key;
    used_.push_back(i);
  }
}

bool HEarleyParser::KeySet::insert(const Key& key) {
  // At most half full, so probes stay short.
  if ((count_ + 1) * 2 > slots_.size()) grow();
  std::size_t i = slotOf(key);
  if (slots_[i].position >= 0) return false;
  slots_[i] = key;
  used_.push_back(i);
  ++count_;
  return true;
}

void HEarleyParser::KeySet::clear() {
  for (std::size_t i : used_) slots_[i].position = -1;
  used_.clear();
  count_ = 0;
}

void HEarleyParser::KeySet::trim() {
  clear();
  // A table much larger than a statement needs is given back.
  if (slots_.size() > 4096) {
    std::vector<Key>().swap(slots_);
    std::vector<std::size_t>().swap(used_);
  }
}

HEarleyParser::HEarleyParser(HGrammar* grammar) : grammar_(grammar) {
  if (!grammar_) return;
  productions_ = std::make_unique<HParserProductions>(*grammar_);
  std::size_t nonterminals = static_cast<std::size_t>(std::max(0, grammar_->nextId() - kFirstNonterminal));
  byLeft_.assign(nonterminals, {});
  predicted_.assign(nonterminals, 0);
  for (int i = 0; i < productions_->count(); ++i) {
    const HProduction& production = productions_->at(i);
    symbolStart_.push_back(symbols_.size());
    symbols_.insert(symbols_.end(), production.begin(), production.end());
    // Past the last symbol: the item is complete.
    symbols_.push_back(-1);
    left_.push_back(production.front());
    std::int32_t left = production.front() - kFirstNonterminal;
    if (left >= 0 && static_cast<std::size_t>(left) < nonterminals)
      byLeft_[static_cast<std::size_t>(left)].push_back(i);
  }
}

HEarleyParser::~HEarleyParser() {
  productions_.reset();
  delete grammar_;
}

std::int32_t HEarleyParser::nextSymbol(const HEarleyItem& item) const {
  return symbols_[symbolStart_[static_cast<std::size_t>(item.production)] + static_cast<std::size_t>(item.dot)];
}

std::int32_t HEarleyParser::leftOf(const HEarleyItem& item) const {
  return left_[static_cast<std::size_t>(item.production)];
}

void HEarleyParser::add(bool complete, std::int32_t setPosition, const HEarleyItem& item) {
  const std::size_t dotted =
      symbolStart_[static_cast<std::size_t>(item.production)] + static_cast<std::size_t>(item.dot);
  std::int32_t& seen = seenSet_[dotted];
  std::int32_t& origin = seenOrigin_[dotted];
  if (seen != setPosition + 1) {
    seen = setPosition + 1;
    origin = item.origin;
  } else if (origin == item.origin) {
    return;
  } else {
    if (origin != kManyOrigins) {
      chart_.insert(Key{setPosition, item.production, origin, item.dot});
      origin = kManyOrigins;
    }
    if (!chart_.insert(Key{setPosition, item.production, item.origin, item.dot})) return;
  }
  (complete ? completed_ : items_).push_back(item);
}

std::size_t HEarleyParser::itemEnd(std::int32_t k) const {
  const std::size_t next = static_cast<std::size_t>(k) + 1;
  return next < itemStart_.size() ? itemStart_[next] : items_.size();
}

std::size_t HEarleyParser::completedEnd(std::size_t e) const {
  return e + 1 < completedStart_.size() ? completedStart_[e + 1] : completed_.size();
}

void HEarleyParser::advance(const HEarleyItem& item) {
  HEarleyItem next{item.production, item.origin, item.dot + 1};
  add(nextSymbol(next) < 0, position_, next);
}

void HEarleyParser::predict(std::int32_t k) {
  const std::int32_t stamp = k + 1;
  bool completedEmpty = false;
  // A symbol is predicted once per set and a predicted item is the only
  // kind with its origin here and its dot at the start, so these items need
  // no look-up for duplicates.
  auto predictSymbol = [&](std::int32_t symbol) {
    for (std::int32_t p : byLeft_[static_cast<std::size_t>(symbol - kFirstNonterminal)]) {
      if (symbols_[symbolStart_[static_cast<std::size_t>(p)] + 1] == kEmptySymbol) {
        // Empty productions are never matched at the very start.
        if (k > 0) {
          completed_.push_back(HEarleyItem{p, k, 2});
          completedEmpty = true;
        }
      } else {
        items_.push_back(HEarleyItem{p, k, 1});
      }
    }
  };
  auto predictable = [&](std::int32_t symbol) {
    return symbol >= kFirstNonterminal && static_cast<std::size_t>(symbol - kFirstNonterminal) < byLeft_.size() &&
           predicted_[static_cast<std::size_t>(symbol - kFirstNonterminal)] != stamp;
  };
  if (k == 0) {
    std::int32_t start = productions_->startSymbol();
    if (predictable(start)) {
      predicted_[static_cast<std::size_t>(start - kFirstNonterminal)] = stamp;
      predictSymbol(start);
    }
  }
  // One pass reads the items it adds itself; only an empty completion, which
  // can advance earlier items, asks for another over what it added.
  std::size_t from = itemStart_[static_cast<std::size_t>(k)];
  for (;;) {
    completedEmpty = false;
    for (std::size_t i = from; i < items_.size(); ++i) {
      std::int32_t symbol = nextSymbol(items_[i]);
      if (!predictable(symbol)) continue;
      predicted_[static_cast<std::size_t>(symbol - kFirstNonterminal)] = stamp;
      predictSymbol(symbol);
    }
    from = items_.size();
    if (!completedEmpty) break;
    complete(k);
    if (items_.size() == from) break;
  }
}

// Runs the completer over the items ending at position k; position_ is k.
void HEarleyParser::complete(std::int32_t k) {
  if (k <= 0) return;
  // Read by index and copied: the sets grow while they are read.
  for (std::size_t i = completedStart_[static_cast<std::size_t>(k - 1)]; i < completed_.size(); ++i) {
    const HEarleyItem done = completed_[i];
    const std::int32_t left = leftOf(done);
    if (done.origin == k) {
      // The set being built has no index yet.
      for (std::size_t w = itemStart_[static_cast<std::size_t>(k)]; w < items_.size(); ++w) {
        const HEarleyItem item = items_[w];
        if (nextSymbol(item) == left) advance(item);
      }
      continue;
    }
    advanceWaiting(done.origin, left);
  }
}

// The items of a closed set that wait for the symbol, advanced in the set's
// order.
void HEarleyParser::advanceWaiting(std::int32_t set, std::int32_t symbol) {
  const std::size_t from = itemStart_[static_cast<std::size_t>(set)];
  const std::size_t to = itemEnd(set);
  const Waiter* const waiting = waitingBySymbol_.data();
  const Waiter* w = waiting + from;
  const Waiter* const end = waiting + to;
  if (to - from > kReadWhole) {
    w = std::lower_bound(w, end, symbol, [](const Waiter& a, std::int32_t s) { return a.symbol < s; });
  } else {
    while (w != end && w->symbol < symbol) ++w;
  }
  // Copied: advancing adds to items_.
  for (; w != end && w->symbol == symbol; ++w) advance(HEarleyItem(items_[w->item]));
}

void HEarleyParser::releaseWaitingSets() {
  constexpr std::size_t kKept = 1 << 14;
  if (items_.capacity() > kKept) std::vector<HEarleyItem>().swap(items_);
  if (waitingBySymbol_.capacity() > kKept) std::vector<Waiter>().swap(waitingBySymbol_);
  waitingBySymbol_.clear();
  items_.clear();
  itemStart_.clear();
}

void HEarleyParser::releaseSets() {
  releaseWaitingSets();
  if (completed_.capacity() > (1u << 14)) std::vector<HEarleyItem>().swap(completed_);
  completed_.clear();
  completedStart_.clear();
}

HParseNode* HEarleyParser::parse(HTokenStream& stream) {
  HDerivationNode root;
  HParseNode* result = derive(stream, root) ? buildParse(root) : nullptr;
  endDerivation(root);
  return result;
}

HParseTree* HEarleyParser::parseTree(HTokenStream& stream) {
  HDerivationNode root;
  HParseTree* result = derive(stream, root) ? buildTree(root) : nullptr;
  endDerivation(root);
  return result;
}

bool HEarleyParser::derive(HTokenStream& stream, HDerivationNode& root) {
  releaseSets();
  chart_.trim();
  if (startPool_.capacity() > (1u << 14)) std::vector<std::int32_t>().swap(startPool_);
  startPool_.clear();
  releaseWaitingIndex();
  tokens_.clear();
  position_ = 0;
  if (!productions_ || productions_->count() == 0) return false;
  std::fill(predicted_.begin(), predicted_.end(), 0);
  seenSet_.assign(symbols_.size(), 0);
  seenOrigin_.assign(symbols_.size(), 0);
  itemStart_.push_back(0);
  for (;;) {
    HToken token = stream.nextToken();
    tokens_.add(token);
    predict(position_);
    closeSet();
    itemStart_.push_back(items_.size());
    completedStart_.push_back(completed_.size());
    ++position_;
    advanceWaiting(position_ - 1, token.kind);
    complete(position_);
    if (token.kind == 0) break;
  }
  --position_;
  // Each completed set ordered by left symbol, then origin, the order of
  // completion kept within one: the walk finds the items of a span, and the
  // smallest start of a symbol, by a search in the set.
  for (std::size_t e = 0; e < completedStart_.size(); ++e) {
    sortStable(completed_.begin() + static_cast<std::ptrdiff_t>(completedStart_[e]),
               completed_.begin() + static_cast<std::ptrdiff_t>(completedEnd(e)),
               [this](const HEarleyItem& a, const HEarleyItem& b) {
                 const std::int32_t la = leftOf(a);
                 const std::int32_t lb = leftOf(b);
                 return la < lb || (la == lb && a.origin < b.origin);
               });
  }
  indexWaiting();
  // The walk reads the index and the completed sets; the waiting sets of a
  // long input are given back before it.
  releaseWaitingSets();
  return walk(root);
}

// The set is final once closed: it is indexed once by next symbol, and the
// completer then finds the items waiting for a symbol in it without reading
// the whole set or each item's production, which the sets of a large
// grammar made its main cost.
void HEarleyParser::closeSet() {
  chart_.clear();
  const std::size_t from = waitingBySymbol_.size();
  for (std::size_t i = from; i < items_.size(); ++i)
    waitingBySymbol_.push_back(Waiter{nextSymbol(items_[i]), static_cast<std::uint32_t>(i)});
  sortStable(waitingBySymbol_.begin() + static_cast<std::ptrdiff_t>(from), waitingBySymbol_.end(),
             [](const Waiter& a, const Waiter& b) { return a.symbol < b.symbol; });
}

const HEarleyItem* HEarleyParser::completedSpan(std::int32_t end, std::int32_t symbol, std::int32_t origin,
                                                std::int32_t& count) const {
  count = 0;
  const std::size_t e = static_cast<std::size_t>(end) - 1;
  if (end <= 0 || e >= completedStart_.size()) return nullptr;
  const HEarleyItem* first = completed_.data() + completedStart_[e];
  const HEarleyItem* last = completed_.data() + completedEnd(e);
  const HEarleyItem* run = std::lower_bound(first, last, symbol, [this, origin](const HEarleyItem& a, std::int32_t s) {
    const std::int32_t la = leftOf(a);
    return la < s || (la == s && a.origin < origin);
  });
  const HEarleyItem* runEnd = run;
  while (runEnd != last && leftOf(*runEnd) == symbol && runEnd->origin == origin) ++runEnd;
  count = static_cast<std::int32_t>(runEnd - run);
  return count ? run : nullptr;
}

std::int32_t HEarleyParser::smallestStart(std::int32_t end, std::int32_t symbol) const {
  const std::size_t e = static_cast<std::size_t>(end) - 1;
  if (end <= 0 || e >= completedStart_.size()) return -1;
  const HEarleyItem* first = completed_.data() + completedStart_[e];
  const HEarleyItem* last = completed_.data() + completedEnd(e);
  const HEarleyItem* found =
      std::lower_bound(first, last, symbol, [this](const HEarleyItem& a, std::int32_t s) { return leftOf(a) < s; });
  return found != last && leftOf(*found) == symbol ? found->origin : -1;
}

void HEarleyParser::indexWaiting() {
  // A counting sort by origin: sets are read in order, so each group's
  // positions come ascending, and a stable sort within a group keeps them so.
  const std::size_t sets = itemStart_.size();
  waitingStart_.assign(sets + 1, 0);
  for (const HEarleyItem& item : items_) ++waitingStart_[static_cast<std::size_t>(item.origin) + 1];
  for (std::size_t o = 1; o <= sets; ++o) waitingStart_[o] += waitingStart_[o - 1];
  waiting_.resize(items_.size());
  std::vector<std::uint32_t>& cursor = waitingCursor_;
  cursor.assign(waitingStart_.begin(), waitingStart_.end() - 1);
  for (std::size_t s = 0; s < sets; ++s) {
    for (std::size_t i = itemStart_[s]; i < itemEnd(static_cast<std::int32_t>(s)); ++i) {
      const HEarleyItem& item = items_[i];
      waiting_[cursor[static_cast<std::size_t>(item.origin)]++] =
          Waiting{item.production, item.dot, static_cast<std::int32_t>(s)};
    }
  }
  for (std::size_t o = 0; o < sets; ++o) {
    sortStable(waiting_.begin() + waitingStart_[o], waiting_.begin() + waitingStart_[o + 1],
               [](const Waiting& a, const Waiting& b) {
                 return a.production < b.production || (a.production == b.production && a.dot < b.dot);
               });
  }
}

void HEarleyParser::releaseWaitingIndex() {
  if (waiting_.capacity() > (1u << 14)) std::vector<Waiting>().swap(waiting_);
  if (waitingStart_.capacity() > (1u << 14)) std::vector<std::uint32_t>().swap(waitingStart_);
  if (waitingCursor_.capacity() > (1u << 14)) std::vector<std::uint32_t>().swap(waitingCursor_);
  waiting_.clear();
  waitingStart_.clear();
}

const HEarleyParser::Waiting* HEarleyParser::waitingAt(std::int32_t production, std::int32_t origin, std::int32_t dot,
                                                       std::int32_t& count) const {
  count = 0;
  if (origin < 0 || static_cast<std::size_t>(origin) + 1 >= waitingStart_.size()) return nullptr;
  const Waiting* first = waiting_.data() + waitingStart_[static_cast<std::size_t>(origin)];
  const Waiting* last = waiting_.data() + waitingStart_[static_cast<std::size_t>(origin) + 1];
  auto before = [](const Waiting& a, std::int32_t p, std::int32_t d) {
    return a.production < p || (a.production == p && a.dot < d);
  };
  const Waiting* run = first;
  // Most groups are a few items long.
  if (last - first > 8) {
    run = std::lower_bound(first, last, 0, [&](const Waiting& a, int) { return before(a, production, dot); });
  } else {
    while (run != last && before(*run, production, dot)) ++run;
  }
  const Waiting* end = run;
  while (end != last && end->production == production && end->dot == dot) ++end;
  count = static_cast<std::int32_t>(end - run);
  return count ? run : nullptr;
}

bool HEarleyParser::hasItem(std::int32_t position, std::int32_t production, std::int32_t origin,
                            std::int32_t dot) const {
  std::int32_t count = 0;
  const Waiting* waiting = waitingAt(production, origin, dot, count);
  if (!waiting) return false;
  const Waiting* at = std::lower_bound(waiting, waiting + count, position,
                                       [](const Waiting& w, std::int32_t p) { return w.position < p; });
  return at != waiting + count && at->position == position;
}

namespace {
// The first block of each kind holds what a statement needs; later blocks
// grow up to a size that wastes little of a long input's last one.
constexpr std::size_t kFirstNodes = 1024;
constexpr std::size_t kFirstChildLists = 2048;
constexpr std::size_t kLargestBlock = 1 << 15;
}  // namespace

template <typename T>
T* HEarleyParser::Arena<T>::take(std::size_t n, std::size_t firstSize) {
  while (block < blocks.size() && used + n > sizes[block]) {
    ++block;
    used = 0;
  }
  if (block == blocks.size()) {
    std::size_t size = blocks.empty() ? firstSize : std::min(sizes.back() * 2, kLargestBlock);
    if (size < n) size = n;
    blocks.emplace_back(new T[size]);
    sizes.push_back(size);
    used = 0;
  }
  T* run = blocks[block].get() + used;
  used += n;
  return run;
}

template <typename T>
void HEarleyParser::Arena<T>::giveBack(T* run, std::size_t n) {
  if (block < blocks.size() && used >= n && run == blocks[block].get() + (used - n)) used -= n;
}

template <typename T>
void HEarleyParser::Arena<T>::reset() {
  if (blocks.size() > 1) {
    blocks.resize(1);
    sizes.resize(1);
  }
  block = 0;
  used = 0;
}

HDerivationNode* HEarleyParser::newNode(HDerivationNode* parent, std::int32_t symbol, std::int32_t start,
                                        std::int32_t end) {
  HDerivationNode* node = freeNode_;
  if (node) {
    freeNode_ = node->parent_;
  } else {
    node = nodes_.take(1, kFirstNodes);
  }
  node->reset(parent, symbol, start, end);
  return node;
}

HDerivationNode** HEarleyParser::newChildren(std::size_t n) { return childLists_.take(n, kFirstChildLists); }

void HEarleyParser::pushCandidate(HDerivationNode* node, const HDerivationNode::Candidate& candidate) {
  std::int32_t at = freeCandidate_;
  if (at >= 0) {
    freeCandidate_ = candidatePool_[static_cast<std::size_t>(at)].next;
  } else {
    at = static_cast<std::int32_t>(candidatePool_.size());
    candidatePool_.emplace_back();
  }
  candidatePool_[static_cast<std::size_t>(at)] = CandidateEntry{candidate, node->candidates_};
  node->candidates_ = at;
}

HDerivationNode::Candidate HEarleyParser::popCandidate(HDerivationNode* node) {
  const std::int32_t at = node->candidates_;
  CandidateEntry& entry = candidatePool_[static_cast<std::size_t>(at)];
  node->candidates_ = entry.next;
  entry.next = freeCandidate_;
  freeCandidate_ = at;
  return entry.candidate;
}

void HEarleyParser::dropCandidates(HDerivationNode* node) {
  while (node->candidates_ >= 0) popCandidate(node);
}

// Without recursion: derivations of long lists are deep.
void HEarleyParser::dropAlternative(HDerivationNode* node) {
  std::vector<HDerivationNode*>& pending = dropping_;
  pending.assign(node->children_, node->children_ + node->childCount_);
  childLists_.giveBack(node->children_, static_cast<std::size_t>(node->childCount_));
  node->children_ = nullptr;
  node->childCount_ = 0;
  node->hasAlternative_ = false;
  while (!pending.empty()) {
    HDerivationNode* dropped = pending.back();
    pending.pop_back();
    pending.insert(pending.end(), dropped->children_, dropped->children_ + dropped->childCount_);
    dropCandidates(dropped);
    dropped->children_ = nullptr;
    dropped->childCount_ = 0;
    dropped->parent_ = freeNode_;
    freeNode_ = dropped;
  }
}

void HEarleyParser::resetArena() {
  nodes_.reset();
  childLists_.reset();
  freeNode_ = nullptr;
  if (candidatePool_.capacity() > (1u << 12)) std::vector<CandidateEntry>().swap(candidatePool_);
  candidatePool_.clear();
  freeCandidate_ = -1;
  if (dropping_.capacity() > (1u << 12)) std::vector<HDerivationNode*>().swap(dropping_);
}

bool HEarleyParser::tryCandidates(HDerivationNode* node) {
  while (!node->hasAlternative_ && node->candidates_ >= 0) tryCandidate(node, popCandidate(node));
  return node->hasAlternative_;
}

// Resolves the spans of a candidate's children from right to left. A start
// is taken only where the production's prefix before that child can end
// (its item waits there), so every span chosen belongs to a real derivation
// and tokens always match their terminals.
bool HEarleyParser::tryCandidate(HDerivationNode* node, HDerivationNode::Candidate c) {
  const HProduction& production = productions_->at(c.production);
  const std::int32_t origin = node->start_;
  const std::size_t n = production.size() - 1;
  auto startAt = [&](std::size_t j) -> std::int32_t& { return startPool_[c.starts + j]; };
  auto endOf = [&](std::size_t j) { return j + 1 < n ? startAt(j + 1) : node->end_; };
  // The candidate's starts are needed no longer once it is tried; when they
  // are the newest in the pool, their room is taken back.
  auto done = [&](bool fits) {
    if (c.starts + n == startPool_.size()) startPool_.resize(c.starts);
    return fits;
  };
  std::vector<std::int32_t>& starts = spanStarts_;
  for (int j = c.next; j >= 0; --j) {
    const std::int32_t symbol = production[static_cast<std::size_t>(j) + 1];
    const std::int32_t end = endOf(static_cast<std::size_t>(j));
    std::int32_t start;
    if (symbol >= kFirstNonterminal) {
      if (end <= 0) return done(false);
      std::int32_t waitingCount = 0;
      const Waiting* waiting = waitingAt(c.production, origin, j + 1, waitingCount);
      if (!waiting) return done(false);
      starts.clear();
      std::int32_t spanCount = 0;
      for (std::int32_t w = 0; w < waitingCount; ++w) {
        const std::int32_t s = waiting[w].position;
        if (s > end) break;
        if (completedSpan(end, symbol, s, spanCount)) starts.push_back(s);
      }
      if (starts.empty()) return done(false);
      // The spans are tried in the order a search over every origin would
      // reach them: the smallest origin at once, then the others from the
      // largest down. When the smallest cannot start this child the largest
      // that can comes first.
      bool firstFits = smallestStart(end, symbol) == starts.front();
      std::size_t now = firstFits ? 0 : starts.size() - 1;
      for (std::size_t k = 0; k < starts.size(); ++k) {
        if (k == now || (firstFits && k == 0)) continue;
        const std::size_t copy = startPool_.size();
        startPool_.resize(copy + n);
        std::copy_n(startPool_.begin() + static_cast<std::ptrdiff_t>(c.starts), n,
                    startPool_.begin() + static_cast<std::ptrdiff_t>(copy));
        startPool_[copy + static_cast<std::size_t>(j)] = starts[k];
        pushCandidate(node, HDerivationNode::Candidate{c.production, copy, j - 1});
      }
      start = starts[now];
    } else if (symbol == kEmptySymbol) {
      start = end;
    } else {
      start = end - 1;
      if (start < 0 || !hasItem(start, c.production, origin, j + 1)) return done(false);
    }
    startAt(static_cast<std::size_t>(j)) = start;
  }
  if (n == 0 || startAt(0) != origin) return done(false);
  node->children_ = newChildren(n);
  node->childCount_ = static_cast<std::int32_t>(n);
  for (std::size_t j = 0; j < n; ++j) {
    HDerivationNode* child = newNode(node, production[j + 1], startAt(j), endOf(j));
    child->indexInParent_ = static_cast<std::int32_t>(j);
    node->children_[j] = child;
  }
  node->hasAlternative_ = true;
  return done(true);
}

bool HEarleyParser::expand(HDerivationNode* node) {
  std::int32_t count = 0;
  const HEarleyItem* items = completedSpan(node->end_, node->symbol_, node->start_, count);
  if (!items) return false;
  // The index stays as it is through the walk, so its values are read in place.
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t p = items[i].production;
    std::size_t n = productions_->at(p).size() - 1;
    const std::size_t at = startPool_.size();
    startPool_.resize(at + n, -1);
    // Once one has succeeded the rest stay as candidates for backtracking.
    pushCandidate(node, HDerivationNode::Candidate{p, at, static_cast<int>(n) - 1});
    tryCandidates(node);
  }
  return node->hasAlternative_;
}

// The node the walk goes to after a finished leaf: its previous sibling, or
// the previous sibling of the nearest ancestor that has one.
HDerivationNode* HEarleyParser::previousInWalk(HDerivationNode* node) {
  while (node->parent_) {
    if (node->indexInParent_ > 0) return node->parent_->children_[static_cast<std::size_t>(node->indexInParent_) - 1];
    node = node->parent_;
  }
  return nullptr;
}

bool HEarleyParser::walk(HDerivationNode& root) {
  if (position_ == 0) return false;
  root.reset(nullptr, productions_->startSymbol(), 0, position_);
  HDerivationNode* node = &root;
  HDerivationNode* backtrackAt = nullptr;
  bool backtracking = false;
  bool found = false;
  for (;;) {
    if (backtracking) {
      if (!backtrackAt) break;
      dropAlternative(backtrackAt);
      if (!tryCandidates(backtrackAt)) {
        backtrackAt = backtrackAt->parent_;
        continue;
      }
      node = backtrackAt->children_[backtrackAt->childCount_ - 1];
      backtracking = false;
      continue;
    }
    if (node->symbol_ <= kEmptySymbol) {
      node = previousInWalk(node);
      if (!node) {
        found = true;
        break;
      }
      continue;
    }
    // Ancestors over the same span sit directly above: spans nest.
    bool cycle = false;
    for (HDerivationNode* a = node->parent_; a && a->start_ == node->start_ && a->end_ == node->end_; a = a->parent_) {
      if (a->symbol_ == node->symbol_) {
        cycle = true;
        break;
      }
    }
    // A node that cannot be expanded backtracks as a cycle does, rather than
    // leaving a half-built derivation.
    if (cycle || !expand(node)) {
      backtrackAt = node->parent_;
      backtracking = true;
      continue;
    }
    node = node->children_[node->childCount_ - 1];
  }
  // Building the result reads only the derivation: the walk's indexes of a
  // long input are given back first.
  releaseSets();
  releaseWaitingIndex();
  if (startPool_.capacity() > (1u << 14)) std::vector<std::int32_t>().swap(startPool_);
  startPool_.clear();
  return found && root.childCount_ > 0;
}

void HEarleyParser::endDerivation(HDerivationNode& root) {
  resetArena();
  root.reset(nullptr, 0, 0, 0);
}

HParseNode* HEarleyParser::buildParse(HDerivationNode& root) {
  // Children before parents, without recursion: reverse pre-order.
  struct Entry {
    HDerivationNode* derivation;
    HGrammarSymbol* symbol;
    HParseNode* built;
  };
  std::vector<Entry> order;
  order.reserve(64);
  std::vector<std::pair<HDerivationNode*, HGrammarSymbol*>> pending{{&root, nullptr}};
  const HString empty("");
  while (!pending.empty()) {
    auto [d, parentSymbol] = pending.back();
    pending.pop_back();
    HGrammarSymbol* symbol = grammar_->findSymbol(d->symbol_);
    // A symbol the grammar lacks is built as its parent's symbol builds.
    if (!symbol) symbol = parentSymbol;
    d->builtAt_ = static_cast<std::int32_t>(order.size());
    order.push_back(Entry{d, symbol, nullptr});
    for (HDerivationNode* child : d->alternative(0)) pending.emplace_back(child, symbol);
  }
  for (std::size_t i = order.size(); i-- > 0;) {
    Entry& entry = order[i];
    HDerivationNode* d = entry.derivation;
    HParseNode* node = new HParseNode(empty);
    entry.built = node;
    if (d->symbol_ == kEmptySymbol && d != &root) {
      node->setCount(1);
      node->setSymbol(kEmptySymbol);
      continue;
    }
    if (d->hasAlternative_) {
      HParseAlternative* alternative = node->addAlternative();
      for (HDerivationNode* child : d->alternative(0))
        alternative->children().add(order[static_cast<std::size_t>(child->builtAt_)].built);
    }
    if (entry.symbol) {
      entry.symbol->buildParse(*grammar_, *node, *d, tokens_);
    } else {
      node->setSymbol(d->symbol_);
      node->setCount(node->countFromChildren());
    }
  }
  return order.front().built;
}

// Top-down, without recursion; the derivation goes at once afterwards.
HParseTree* HEarleyParser::buildTree(HDerivationNode& root) {
  if (!treeBuilder_) treeBuilder_ = std::make_unique<HParseTree::Builder>(*grammar_, tokens_);
  HParseTree::Builder& builder = *treeBuilder_;
  HParseTree* result = builder.makeRoot(root);
  HParseTree::Builder::Pending pending;
  while (builder.next(pending)) {
    HDerivationNode* d = pending.derivation;
    // A filler, whose empty text is set already.
    if (!d) continue;
    if (d->symbol_ == kEmptySymbol && d != &root) continue;
    HGrammarSymbol* symbol = grammar_->findSymbol(d->symbol_);
    // A symbol the grammar lacks is built as its parent's symbol builds.
    if (!symbol) symbol = pending.parent;
    if (symbol) {
      symbol->buildTree(builder, *pending.tree, *d);
    } else if (d->hasAlternative_) {
      builder.setChildren(*pending.tree, d->children_, d->childCount_, nullptr);
    }
  }
  builder.trim();
  return result;
}
