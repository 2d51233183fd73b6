#pragma once

#include <cstdint>
#include <vector>

// One state of a scanner automaton: a move per byte, and a default move for
// every byte without one.
class HAutomatonState {
 public:
  struct Move {
    std::int32_t next;
    std::int32_t output;
  };

  HAutomatonState() { clearTransitions(); }

  std::int32_t defaultNext() const { return defaultNext_; }
  std::int32_t defaultOutput() const { return defaultOutput_; }
  void setDefault(std::int32_t next, std::int32_t output) {
    defaultNext_ = next;
    defaultOutput_ = output;
  }
  bool hasTransition(unsigned char input) const { return table_[input].next >= 0; }
  void setTransition(unsigned char input, std::int32_t next, std::int32_t output);
  int transitionCount() const { return transitionCount_; }
  // The transition of the byte, else the default move.
  Move move(unsigned char input) const {
    const Move& m = table_[input];
    return m.next >= 0 ? m : Move{defaultNext_, defaultOutput_};
  }

 private:
  void clearTransitions();

  std::int32_t defaultNext_ = 0;
  std::int32_t defaultOutput_ = 0;
  int transitionCount_ = 0;
  // Indexed by the byte, so a step costs one look-up; next -1 means none.
  Move table_[256];
};

// A deterministic automaton over bytes whose moves carry an output number
// (see HAutomatonBuilder for the values a token automaton gives).
class HAutomaton {
 public:
  HAutomaton() = default;
  HAutomaton(const HAutomaton& other) = default;
  HAutomaton& operator=(const HAutomaton& other) = default;

  int stateCount() const { return static_cast<int>(states_.size()); }
  const HAutomatonState* state(int i) const {
    return i >= 0 && i < stateCount() ? &states_[static_cast<std::size_t>(i)] : nullptr;
  }
  // The states in order, for loops that step many bytes.
  const HAutomatonState* states() const { return states_.data(); }
  std::int32_t current() const { return current_; }
  void setCurrent(std::int32_t state) { current_ = state; }

  // Moves on the byte and returns the move's output; 0 without moving when
  // the current state does not exist.
  std::int32_t step(unsigned char input) {
    if (current_ < 0 || current_ >= stateCount()) return 0;
    HAutomatonState::Move m = states_[static_cast<std::size_t>(current_)].move(input);
    current_ = m.next;
    return m.output;
  }
  // Both ignore negative arguments and add empty states as needed.
  void addTransition(std::int32_t from, std::int32_t input, std::int32_t to, std::int32_t output);
  void setDefault(std::int32_t state, std::int32_t next, std::int32_t output);
  // The move without making it; {0, 0} for a missing state or a negative input.
  HAutomatonState::Move peek(std::int32_t state, std::int32_t input) const;

 private:
  void ensureState(std::int32_t state);

  std::vector<HAutomatonState> states_;
  std::int32_t current_ = 0;
};
