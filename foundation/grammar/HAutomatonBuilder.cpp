/*
 * Turns a regular production list into a deterministic byte automaton whose states are sets of
 * nonterminals. begin reads the productions into move tables, and after that either build makes
 * all states at once, or a caller steps with startSet and target. Both ways run each set through
 * closure, which leaves it sorted, and the lookups and accept tests depend on that order. The
 * token builder gives each nonterminal a kind in prepare, adds a tag for that kind to accepting
 * sets, and derives the move outputs from the tags.
 */
#include "foundation/grammar/HAutomatonBuilder.h"

#include <algorithm>

#include "foundation/grammar/HAutomaton.h"
#include "foundation/grammar/HGrammar.h"
#include "foundation/grammar/HProductionList.h"

namespace {
constexpr std::int32_t kIndexBase = 257;  // nonterminal index = id - 257
constexpr std::int32_t kNoKind = 3;
}  // namespace

HAutomatonBuilder::~HAutomatonBuilder() { discard(); }

void HAutomatonBuilder::discard() {
  delete automaton_;
  automaton_ = nullptr;
}

std::size_t HAutomatonBuilder::SetHash::operator()(const StateSet& set) const {
  std::size_t h = set.size();
  // The hash depends on element order, so equal sets match only because closure has sorted them.
  for (std::int32_t v : set) h = h * 1000003u ^ static_cast<std::size_t>(v);
  return h;
}

// The position in stateSets_ is the state number, and stateIndex_ must hold the same number, so
// both are extended together.
int HAutomatonBuilder::addState(const StateSet& set) {
  stateSets_.push_back(set);
  int index = static_cast<int>(stateSets_.size()) - 1;
  stateIndex_.emplace(set, index);
  return index;
}

void HAutomatonBuilder::emit(bool isDefault, int from, int input, int to) {
  if (isDefault) {
    automaton_->setDefault(from + 2, 1, kNoKind);
  } else {
    automaton_->addTransition(from + 2, input, to + 2, 1);
  }
}

std::size_t HAutomatonBuilder::nonterminalCount(const StateSet& set) const {
  // Tags are numbered from moves_.size() upwards, so in a sorted set they follow the nonterminals.
  // With 10 nonterminals, {0, 4, 11} gives 2.
  auto end = std::lower_bound(set.begin(), set.end(), static_cast<std::int32_t>(moves_.size()));
  return static_cast<std::size_t>(end - set.begin());
}

// An element counts as visited only when its mark equals the current stamp, so a new stamp empties
// the marks without touching the array.
int HAutomatonBuilder::nextStamp() {
  if (++closureStamp_ == 0) {
    std::fill(closureMark_.begin(), closureMark_.end(), 0);
    closureStamp_ = 1;
  }
  return closureStamp_;
}

// Adds everything reachable without reading a byte. The elements already present are marked first,
// so none is added twice.
void HAutomatonBuilder::closure(StateSet& set) {
  nextStamp();
  for (std::int32_t v : set) closureMark_[static_cast<std::size_t>(v)] = closureStamp_;
  std::vector<std::int32_t> pending(set.rbegin(), set.rend());
  // Depth-first over the moves that read nothing, with an explicit stack.
  while (!pending.empty()) {
    std::int32_t v = pending.back();
    pending.pop_back();
    // Tags lie past the end of readNothing_ and must not index it.
    if (!isNonterminal(v)) continue;
    const std::vector<std::int32_t>& out = readNothing_[static_cast<std::size_t>(v)];
    for (auto it = out.rbegin(); it != out.rend(); ++it) {
      int& mark = closureMark_[static_cast<std::size_t>(*it)];
      if (mark == closureStamp_) continue;
      mark = closureStamp_;
      set.push_back(*it);
      pending.push_back(*it);
    }
  }
  // Sorting gives equal sets one form for stateIndex_, and puts the accept marker 0 in front and
  // the tags last.
  std::sort(set.begin(), set.end());
}

bool HAutomatonBuilder::begin() {
  ready_ = false;
  if (!productions_.isRegular() || productions_.count() == 0) return false;
  // Index 0 is the accept marker; it needs a slot even though it gets no production here.
  moves_.assign(1, {});
  auto movesOf = [this](std::int32_t id) -> std::vector<Move>& {
    std::size_t index = static_cast<std::size_t>(id - kIndexBase);
    if (index >= moves_.size()) moves_.resize(index + 1);
    return moves_[index];
  };
  for (int i = 0; i < productions_.count(); ++i) {
    const HProduction& p = productions_.at(i);
    if (p[0] < kFirstNonterminal) return false;
    std::vector<Move>& out = movesOf(p[0]);
    if (p.size() == 3) {
      // The move is stored before movesOf(p[2]) runs, because that call may resize moves_ and
      // leave out dangling.
      out.push_back({p[2] - kIndexBase, p[1]});
      movesOf(p[2]);
    } else if (p[1] < kFirstNonterminal) {
      out.push_back({0, p[1]});
    } else {
      out.push_back({p[1] - kIndexBase, kReadNothing});
      movesOf(p[1]);
    }
  }
  readNothing_.assign(moves_.size(), {});
  byteMoves_.assign(moves_.size(), {});
  for (std::size_t v = 0; v < moves_.size(); ++v) {
    for (const Move& m : moves_[v]) {
      if (m.input == kReadNothing)
        readNothing_[v].push_back(m.next);
      else if (m.input >= 0 && m.input < kReadNothing)
        byteMoves_[v].push_back(m);
    }
    // target searches these by byte; the stable sort keeps production order among moves on the
    // same byte.
    std::stable_sort(byteMoves_[v].begin(), byteMoves_[v].end(),
                     [](const Move& a, const Move& b) { return a.input < b.input; });
  }
  stateSets_.clear();
  stateIndex_.clear();
  // prepare needs the finished moves_, and acceptTag below needs what prepare works out, so this
  // order is fixed.
  if (!prepare()) return false;
  acceptTags_.assign(moves_.size(), -1);
  std::size_t elementCount = moves_.size();
  for (std::size_t v = 0; v < moves_.size(); ++v) {
    std::int32_t tag = acceptTag(static_cast<std::int32_t>(v));
    if (tag < 0) continue;
    acceptTags_[v] = tag;
    // closureMark_ is indexed by tags as well, so it must reach the highest one: 10 nonterminals
    // and tag 11 need 12 marks.
    if (static_cast<std::size_t>(tag) >= elementCount) elementCount = static_cast<std::size_t>(tag) + 1;
    for (const Move& m : moves_[v]) {
      if (m.next == 0 && m.input == kReadNothing) {
        // A nonterminal that accepts without reading brings its tag along with the marker, so
        // closure picks up both.
        readNothing_[v].push_back(tag);
        break;
      }
    }
  }
  closureMark_.assign(elementCount, 0);
  closureStamp_ = 0;
  start_ = productions_.startSymbol() - kIndexBase;
  ready_ = true;
  return true;
}

HAutomatonBuilder::StateSet HAutomatonBuilder::startSet() {
  StateSet start;
  if (!ready_) return start;
  start.push_back(start_);
  closure(start);
  return start;
}

// Computes a single step of what build does for all 256 bytes; the two must treat tags alike, or
// they would give different sets.
void HAutomatonBuilder::target(const StateSet& from, unsigned char input, StateSet& to) {
  to.clear();
  if (!ready_) return;
  const std::int32_t c = input;
  // Marks instead of a search of the target: a set over position sets can
  // be as long as the pattern.
  const int stamp = nextStamp();
  auto add = [&](std::int32_t element) {
    int& mark = closureMark_[static_cast<std::size_t>(element)];
    if (mark == stamp) return;
    mark = stamp;
    to.push_back(element);
  };
  for (std::int32_t v : from) {
    if (!isNonterminal(v)) continue;
    const std::vector<Move>& out = byteMoves_[static_cast<std::size_t>(v)];
    // Finds the first move on c; the loop then takes the run of moves with that same byte.
    auto it = std::lower_bound(out.begin(), out.end(), c, [](const Move& m, std::int32_t b) { return m.input < b; });
    const std::int32_t tag = acceptTags_[static_cast<std::size_t>(v)];
    for (; it != out.end() && it->input == c; ++it) {
      add(it->next);
      if (it->next == 0 && tag >= 0) add(tag);
    }
  }
  if (!to.empty()) closure(to);
}

// Numbers the sets in the order they are found, with the start set as state 0, and hands the
// finished automaton to the caller.
HAutomaton* HAutomatonBuilder::build() {
  discard();
  if (!begin()) return nullptr;
  automaton_ = new HAutomaton();
  automaton_->setCurrent(kStartState);
  // The stop state and the unused state 1 exist even when the start state
  // has no move.
  automaton_->setDefault(kStartState, kStopState, 0);
  addState(startSet());

  std::vector<StateSet> targets(256);
  // The list grows while it is walked; the loop ends once no step yields a new set.
  for (std::size_t i = 0; i < stateSets_.size(); ++i) {
    for (StateSet& t : targets) t.clear();
    // Copied: addState below may move the list of sets.
    const StateSet set = stateSets_[i];
    for (std::int32_t v : set) {
      if (!isNonterminal(v)) continue;
      const std::int32_t tag = acceptTags_[static_cast<std::size_t>(v)];
      for (const Move& m : moves_[static_cast<std::size_t>(v)]) {
        if (m.input >= kReadNothing || m.input < 0) continue;
        StateSet& t = targets[static_cast<std::size_t>(m.input)];
        if (std::find(t.begin(), t.end(), m.next) == t.end()) t.push_back(m.next);
        if (m.next == 0 && tag >= 0 && std::find(t.begin(), t.end(), tag) == t.end()) t.push_back(tag);
      }
    }
    for (int c = 0; c < 256; ++c) {
      StateSet& t = targets[static_cast<std::size_t>(c)];
      if (t.empty()) continue;
      // Closed before the lookup, since stateIndex_ holds closed sets only.
      closure(t);
      auto found = stateIndex_.find(t);
      int to = found != stateIndex_.end() ? found->second : addState(t);
      // Emitted after addState, because an override may look up both sets by number.
      emit(false, static_cast<int>(i), c, to);
    }
  }
  for (std::size_t i = 0; i < stateSets_.size(); ++i) {
    const StateSet& set = stateSets_[i];
    // The marker sorts first, so the front element alone tells whether the set accepts.
    if (!set.empty() && set.front() == 0) emit(true, static_cast<int>(i), 0, 0);
  }
  HAutomaton* result = automaton_;
  // Ownership has passed to the caller; without this the destructor would delete the automaton.
  automaton_ = nullptr;
  return result;
}

bool HTokenAutomatonBuilder::prepare() {
  nonterminalKinds_.assign(moves().size(), 0);
  kinds_.clear();
  const HScannerProductions& list = productions();
  const std::int32_t s = list.startSymbol() - kIndexBase;
  // Every nonterminal reached from an alternative of the token rule carries
  // that alternative's id, whatever the order of the productions: a search
  // over the moves from each alternative's first nonterminal.
  std::vector<std::int32_t> work;
  for (const Move& m : moves()[static_cast<std::size_t>(s)]) {
    if (m.next <= 0) continue;
    std::int32_t& kind = nonterminalKinds_[static_cast<std::size_t>(m.next)];
    // The alternative's id is that of its first nonterminal: index 5 gives kind 262.
    std::int32_t own = m.next + kIndexBase;
    if (kind > 0 && kind != own) return false;
    if (kind == 0) work.push_back(m.next);
    kind = own;
  }
  while (!work.empty()) {
    std::int32_t v = work.back();
    work.pop_back();
    if (v == s) continue;
    const std::int32_t e = nonterminalKinds_[static_cast<std::size_t>(v)];
    for (const Move& m : moves()[static_cast<std::size_t>(v)]) {
      // Neither the accept marker nor the start symbol takes a kind, so kinds do not spread
      // through them.
      if (m.next <= 0 || m.next == s) continue;
      std::int32_t& kind = nonterminalKinds_[static_cast<std::size_t>(m.next)];
      if (kind == e) continue;
      // Reached from two alternatives, so the grammar is refused.
      if (kind > 0) return false;
      kind = e;
      work.push_back(m.next);
    }
  }
  for (std::int32_t kind : nonterminalKinds_) {
    if (kind > 0) kinds_.push_back(kind);
  }
  std::sort(kinds_.begin(), kinds_.end());
  // Sorted and distinct, so that a kind's position can serve as its tag number.
  kinds_.erase(std::unique(kinds_.begin(), kinds_.end()), kinds_.end());
  return true;
}

std::int32_t HTokenAutomatonBuilder::acceptTag(std::int32_t nonterminal) const {
  std::int32_t kind = nonterminalKinds_[static_cast<std::size_t>(nonterminal)];
  if (kind == 0) return -1;
  auto at = std::lower_bound(kinds_.begin(), kinds_.end(), kind);
  // With 10 nonterminals and kinds 260 and 262, kind 262 gets tag 10 + 1 = 11.
  return static_cast<std::int32_t>(moves().size()) + static_cast<std::int32_t>(at - kinds_.begin());
}

std::int32_t HTokenAutomatonBuilder::taggedKind(const StateSet& set) const {
  std::size_t n = nonterminalCount(set);
  if (n == set.size()) return 0;
  // The first tag is the lowest and so names the lowest kind; tag 11 with 10 nonterminals reads
  // kinds_[1].
  return kinds_[static_cast<std::size_t>(set[n]) - moves().size()];
}

std::int32_t HTokenAutomatonBuilder::setKind(const StateSet& set) const {
  // Mixed kinds give the first one in index order, as unmixed sets do.
  for (std::int32_t v : set) {
    if (!isNonterminal(v)) break;
    std::int32_t k = nonterminalKinds_[static_cast<std::size_t>(v)];
    if (k != 0) return k;
  }
  return kNoKind;
}

// A target holding only the marker and tags cannot read on, so the token's kind is reported at
// once: {0, 11} gives kinds_[1]. {0, 4, 11} accepts but may continue and gives 2, while {4} gives
// 1.
std::int32_t HTokenAutomatonBuilder::moveOutput(const StateSet& from, const StateSet& to) const {
  const std::size_t size = nonterminalCount(to);
  const bool accepts = !to.empty() && to.front() == 0;
  if (size == 1 && accepts) {
    std::int32_t output = taggedKind(to);
    return output != 0 ? output : setKind(from);
  }
  if (size == 1) return 1;
  return accepts ? 2 : 1;
}

// Supplies the kind that an output of 2 held back, once a byte arrives for which the accepting
// state has no move.
std::int32_t HTokenAutomatonBuilder::defaultOutput(const StateSet& from) const {
  if (from.empty() || from.front() != 0) return 0;
  std::int32_t kind = taggedKind(from);
  return kind > 0 ? kind : setKind(from);
}

void HTokenAutomatonBuilder::emit(bool isDefault, int from, int input, int to) {
  if (isDefault) {
    // The start state gets no default even when it accepts the empty text.
    if (from == 0) return;
    automaton().setDefault(from + 2, kStopState, defaultOutput(stateSet(from)));
    return;
  }
  // The outputs are worked out from the builder's own numbers; only the automaton's states are
  // shifted by 2.
  automaton().addTransition(from + 2, input, to + 2, moveOutput(stateSet(from), stateSet(to)));
}
