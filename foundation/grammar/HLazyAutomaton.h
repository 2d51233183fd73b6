#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/grammar/HAutomaton.h"
#include "foundation/grammar/HAutomatonBuilder.h"

// The token automaton of a builder, made state by state as a search reaches
// its states instead of all at once: the subset construction can need a
// state for every set of positions (2^n of them for a repetition followed by
// n any-character steps), most of which no text ever reaches. The states
// made are kept while their memory stays within a budget; past it the
// automaton steps over position sets without keeping them, so every step
// costs at most the pattern's size and the moves and outputs stay those of
// the automaton that HTokenAutomatonBuilder::build makes.
class HLazyAutomaton {
 public:
  // A state the budget did not let the automaton keep: current() returns it
  // while it steps over the position set currentSet() holds.
  static constexpr std::int32_t kUnkeptState = -1;

  // Null when the builder refuses the productions (see begin()).
  static HLazyAutomaton* create(std::unique_ptr<HTokenAutomatonBuilder> builder, std::size_t budgetBytes);
  HLazyAutomaton(const HLazyAutomaton&) = delete;
  HLazyAutomaton& operator=(const HLazyAutomaton&) = delete;

  std::int32_t current() const { return current_; }
  // HAutomatonBuilder::kStartState or kStopState, or a state already made.
  void setCurrent(std::int32_t state) {
    if (state == HAutomatonBuilder::kStopState ||
        (state >= HAutomatonBuilder::kStartState && state < HAutomatonBuilder::kStartState + stateCount()))
      current_ = state;
  }
  // The position set of an unkept current state.
  const HAutomatonBuilder::StateSet& currentSet() const { return unkept_; }
  // The bytes that begin a match: those the start state moves on.
  bool startsOn(unsigned char input) const { return startsOn_[input]; }

  // Moves on the byte and returns the move's output, as HAutomaton::step.
  std::int32_t step(unsigned char input) {
    if (current_ >= HAutomatonBuilder::kStartState) {
      const HAutomatonState::Move& m = moves_[static_cast<std::size_t>(current_) * 256 + input];
      if (m.next >= 0) {
        current_ = m.next;
        return m.output;
      }
    }
    return slowStep(input);
  }

  // The states made so far, the start state included.
  int stateCount() const { return static_cast<int>(sets_.size()); }
  // The most states the budget lets it keep.
  int stateLimit() const { return stateLimit_; }

 private:
  struct SetHash {
    std::size_t operator()(const HAutomatonBuilder::StateSet& set) const;
  };
  HLazyAutomaton(std::unique_ptr<HTokenAutomatonBuilder> builder, std::size_t budgetBytes);

  std::int32_t slowStep(unsigned char input);
  // The state of the set, made when the budget allows; kUnkeptState else.
  std::int32_t stateOf(const HAutomatonBuilder::StateSet& set);
  const HAutomatonBuilder::StateSet& setOf(std::int32_t state) const {
    return sets_[static_cast<std::size_t>(state - HAutomatonBuilder::kStartState)];
  }

  std::unique_ptr<HTokenAutomatonBuilder> builder_;
  // Indexed by state * 256 + byte from state 2 on (states 0 and 1 have
  // rows too, never read); next -2 means the move is not known yet, -3 that
  // its target is a set the budget did not let the automaton keep.
  std::vector<HAutomatonState::Move> moves_;
  std::vector<HAutomatonBuilder::StateSet> sets_;
  std::unordered_map<HAutomatonBuilder::StateSet, std::int32_t, SetHash> index_;
  std::size_t budget_;
  std::size_t used_ = 0;
  int stateLimit_ = 0;
  std::int32_t current_ = HAutomatonBuilder::kStartState;
  HAutomatonBuilder::StateSet unkept_;
  HAutomatonBuilder::StateSet next_;
  bool startsOn_[256] = {};
};
