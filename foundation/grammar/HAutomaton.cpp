/*
 * Fills and queries the move tables of a byte automaton. addTransition and setDefault grow the
 * state list to cover both ends before they write, so states can be named in any order.
 */
#include "foundation/grammar/HAutomaton.h"

void HAutomatonState::clearTransitions() {
  for (Move& m : table_) m = Move{-1, 0};
  transitionCount_ = 0;
}

void HAutomatonState::setTransition(unsigned char input, std::int32_t next, std::int32_t output) {
  // Replacing an existing move leaves the count alone, since only an empty slot has a negative
  // next.
  if (table_[input].next < 0) ++transitionCount_;
  table_[input] = Move{next, output};
}

void HAutomaton::ensureState(std::int32_t state) {
  // Growing may move the states, so pointers from state() or states() do not outlive it.
  if (state >= stateCount()) states_.resize(static_cast<std::size_t>(state) + 1);
}

void HAutomaton::addTransition(std::int32_t from, std::int32_t input, std::int32_t to, std::int32_t output) {
  if (from < 0 || input < 0 || to < 0 || output < 0 || input > 255) return;
  ensureState(from);
  ensureState(to);
  states_[static_cast<std::size_t>(from)].setTransition(static_cast<unsigned char>(input), to, output);
}

void HAutomaton::setDefault(std::int32_t state, std::int32_t next, std::int32_t output) {
  if (state < 0 || next < 0 || output < 0) return;
  ensureState(state);
  ensureState(next);
  states_[static_cast<std::size_t>(state)].setDefault(next, output);
}

HAutomatonState::Move HAutomaton::peek(std::int32_t state, std::int32_t input) const {
  if (state < 0 || state >= stateCount() || input < 0 || input > 255) return {0, 0};
  return states_[static_cast<std::size_t>(state)].move(static_cast<unsigned char>(input));
}
