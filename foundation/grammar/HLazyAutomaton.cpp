#include "foundation/grammar/HLazyAutomaton.h"

#include <utility>

namespace {
constexpr std::int32_t kUnknownMove = -2;
constexpr std::int32_t kUnkeptMove = -3;
constexpr std::size_t kRowBytes = 256 * sizeof(HAutomatonState::Move);
// A set is held twice (the list and the index) with the index's node.
std::size_t stateBytes(const HAutomatonBuilder::StateSet& set) {
  return kRowBytes + 2 * set.size() * sizeof(std::int32_t) + 4 * sizeof(void*) + 2 * sizeof(set);
}
}  // namespace

std::size_t HLazyAutomaton::SetHash::operator()(const HAutomatonBuilder::StateSet& set) const {
  std::size_t h = set.size();
  for (std::int32_t v : set) h = h * 1000003u ^ static_cast<std::size_t>(v);
  return h;
}

HLazyAutomaton* HLazyAutomaton::create(std::unique_ptr<HTokenAutomatonBuilder> builder, std::size_t budgetBytes) {
  if (!builder || !builder->begin()) return nullptr;
  return new HLazyAutomaton(std::move(builder), budgetBytes);
}

HLazyAutomaton::HLazyAutomaton(std::unique_ptr<HTokenAutomatonBuilder> builder, std::size_t budgetBytes)
    : builder_(std::move(builder)), budget_(budgetBytes) {
  stateLimit_ = static_cast<int>(budget_ / kRowBytes);
  if (stateLimit_ < 1) stateLimit_ = 1;
  // Rows for the stop state and the unused state 1 keep the numbering of
  // the automaton that build() makes.
  moves_.assign(2 * 256, HAutomatonState::Move{kUnknownMove, 0});
  HAutomatonBuilder::StateSet start = builder_->startSet();
  // The start state is kept whatever the budget: every attempt begins there.
  sets_.push_back(start);
  index_.emplace(start, HAutomatonBuilder::kStartState);
  moves_.resize(moves_.size() + 256, HAutomatonState::Move{kUnknownMove, 0});
  used_ = stateBytes(start);
  for (int b = 0; b < 256; ++b) {
    builder_->target(start, static_cast<unsigned char>(b), next_);
    startsOn_[b] = !next_.empty();
  }
  next_.clear();
}

std::int32_t HLazyAutomaton::stateOf(const HAutomatonBuilder::StateSet& set) {
  auto found = index_.find(set);
  if (found != index_.end()) return found->second;
  const std::size_t cost = stateBytes(set);
  if (used_ + cost > budget_ || stateCount() >= stateLimit_) return kUnkeptState;
  used_ += cost;
  const std::int32_t state = HAutomatonBuilder::kStartState + stateCount();
  sets_.push_back(set);
  index_.emplace(set, state);
  moves_.resize(moves_.size() + 256, HAutomatonState::Move{kUnknownMove, 0});
  return state;
}

std::int32_t HLazyAutomaton::slowStep(unsigned char input) {
  const bool kept = current_ >= HAutomatonBuilder::kStartState;
  if (!kept && current_ != kUnkeptState) return 0;  // the stop state stays
  const HAutomatonBuilder::StateSet& from = kept ? setOf(current_) : unkept_;
  builder_->target(from, input, next_);
  HAutomatonState::Move m;
  if (next_.empty()) {
    // The start state stops without a token even when it accepts the empty text.
    m = {HAutomatonBuilder::kStopState, current_ == HAutomatonBuilder::kStartState ? 0 : builder_->defaultOutput(from)};
  } else {
    m.output = builder_->moveOutput(from, next_);
    // `from` may move from here on: stateOf can grow the list of sets.
    m.next = stateOf(next_);
  }
  if (kept) {
    HAutomatonState::Move& row = moves_[static_cast<std::size_t>(current_) * 256 + input];
    row = m.next == kUnkeptState ? HAutomatonState::Move{kUnkeptMove, m.output} : m;
  }
  if (m.next == kUnkeptState) unkept_.swap(next_);
  current_ = m.next;
  return m.output;
}
