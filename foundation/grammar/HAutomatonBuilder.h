#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class HAutomaton;
class HScannerProductions;

// The subset construction from the right-linear scanner form of a grammar
// to a deterministic automaton over bytes. The builder's state i becomes
// automaton state i + 2: state 0 stops, state 1 is never entered, state 2
// starts.
class HAutomatonBuilder {
 public:
  explicit HAutomatonBuilder(const HScannerProductions& productions) : productions_(productions) {}
  virtual ~HAutomatonBuilder();
  HAutomatonBuilder(const HAutomatonBuilder&) = delete;
  HAutomatonBuilder& operator=(const HAutomatonBuilder&) = delete;

  // A new automaton owned by the caller, or null when the production list
  // is not regular or the builder refuses it.
  HAutomaton* build();

  // Nonterminal indexes (symbol id - 257) in ascending order, then the
  // accept tags.
  using StateSet = std::vector<std::int32_t>;
  // Readies the steps below without building any state, for an automaton
  // that makes its states as a search reaches them; false as build() fails.
  // After it the builder no longer reads the production list.
  bool begin();
  // The set the automaton starts in.
  StateSet startSet();
  // The set reached from `from` on the byte, empty when none.
  void target(const StateSet& from, unsigned char input, StateSet& to);

  static constexpr std::int32_t kStopState = 0;
  static constexpr std::int32_t kStartState = 2;
  static constexpr std::int32_t kReadNothing = 256;

 protected:
  // A move of a nonterminal: to nonterminal index next (0 the accept
  // marker) on a byte, or on nothing (256).
  struct Move {
    std::int32_t next;
    std::int32_t input;
  };
  virtual int addState(const StateSet& set);
  // False refuses the grammar.
  virtual bool prepare() { return true; }
  virtual void emit(bool isDefault, int from, int input, int to);
  // A set element beyond the nonterminals that goes with the accept marker
  // when the nonterminal reaches it (-1: none), so that sets accepting for
  // different reasons are different states. Such elements have no moves.
  virtual std::int32_t acceptTag(std::int32_t) const { return -1; }
  // True for the elements of a set that are nonterminal indexes.
  bool isNonterminal(std::int32_t element) const { return element < static_cast<std::int32_t>(moves_.size()); }
  // The number of nonterminal elements of a set.
  std::size_t nonterminalCount(const StateSet& set) const;

  const HScannerProductions& productions() const { return productions_; }
  const std::vector<std::vector<Move>>& moves() const { return moves_; }
  const StateSet& stateSet(int state) const { return stateSets_[static_cast<std::size_t>(state)]; }
  HAutomaton& automaton() { return *automaton_; }

 private:
  struct SetHash {
    std::size_t operator()(const StateSet& set) const;
  };
  void closure(StateSet& set);
  // A new mark for closureMark_, every older one cleared.
  int nextStamp();
  void discard();
  bool ready_ = false;
  std::int32_t start_ = 0;

  const HScannerProductions& productions_;
  std::vector<std::vector<Move>> moves_;
  HAutomaton* automaton_ = nullptr;
  std::vector<StateSet> stateSets_;
  // Finds a state by its set without comparing against every state.
  std::unordered_map<StateSet, int, SetHash> stateIndex_;
  // The targets of each nonterminal's moves that read nothing, in order:
  // closures run once per state and byte.
  std::vector<std::vector<std::int32_t>> readNothing_;
  // Each nonterminal's moves on bytes, in byte order, for single steps.
  std::vector<std::vector<Move>> byteMoves_;
  std::vector<std::int32_t> acceptTags_;
  std::vector<int> closureMark_;
  int closureStamp_ = 0;
};

// Adds the token kinds: a token that ends reports the id of the token rule's
// alternative it belongs to (3 when none is known).
class HTokenAutomatonBuilder : public HAutomatonBuilder {
 public:
  using HAutomatonBuilder::HAutomatonBuilder;

  // The output of the move between two sets (the target not empty).
  std::int32_t moveOutput(const StateSet& from, const StateSet& to) const;
  // The output of the default move of a set other than the start set: the
  // kind of the token read when it accepts, else 0; the move stops.
  std::int32_t defaultOutput(const StateSet& from) const;

 protected:
  // Refuses a grammar in which one nonterminal belongs to two token kinds:
  // its tokens could not be told apart.
  bool prepare() override;
  void emit(bool isDefault, int from, int input, int to) override;
  // One tag per token kind, in ascending order of kind: the first tag of a
  // set is the kind listed first among the tokens that end there, which
  // wins, as in flex, when a keyword and an identifier spell the same word.
  std::int32_t acceptTag(std::int32_t nonterminal) const override;

 private:
  // The kind of the first tag in the set, 0 when it has none.
  std::int32_t taggedKind(const StateSet& set) const;
  // The kind of the first nonterminal of the set that has one, else 3.
  std::int32_t setKind(const StateSet& set) const;

  std::vector<std::int32_t> nonterminalKinds_;
  // The distinct kinds in ascending order; tag i stands for kinds_[i].
  std::vector<std::int32_t> kinds_;
};
