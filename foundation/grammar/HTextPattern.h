#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/text/HString.h"

class HLazyAutomaton;
class HBackgroundProcess;
class HByteBuffer;
class HCharStream;
class HEarleyParser;
class HTextGrammar;
class HValueArray;

// A compiled text pattern (see HTextGrammar): finds its first match in a
// character stream and the text of one of its groups.
class HTextPattern {
 public:
  // The budget bounds the memory of the automaton's states (see
  // HLazyAutomaton); past it a search goes on more slowly, never wrongly.
  HTextPattern(const char* pattern, bool caseSensitive, std::size_t stateBudget = kDefaultStateBudget);
  ~HTextPattern();
  HTextPattern(const HTextPattern&) = delete;
  HTextPattern& operator=(const HTextPattern&) = delete;

  // Whether the whole text of the reader, from its start, matches.
  bool matchesWhole(HCharStream& reader);
  // The first match from the reader's position: the leftmost start at which
  // the pattern matches, with the longest text matching there; its
  // characters and the position of each. 1 on a match, else 0. After a
  // match a reader that can seek is left just after the matched text, so
  // that the next call finds the next match. A progress process that leaves
  // the running state ends the search without a match.
  int find(HCharStream& reader, HByteBuffer& text, HValueArray& positions, HBackgroundProcess* progress = nullptr);
  // The text of the match (group 0) or of one group; empty without a match.
  HString findText(HCharStream& reader, int group, HBackgroundProcess* progress = nullptr);
  // The positions of the first and the last matched character, (-1, -1)
  // without a match; the group only decides whether there is one.
  std::pair<int, int> findRange(HCharStream& reader, int group, HBackgroundProcess* progress = nullptr);

  const HTextGrammar* grammar() const { return grammar_; }
  bool hasAutomaton() const { return automaton_ != nullptr; }
  // The automaton states made so far and the most the budget keeps.
  int stateCount() const;
  int stateLimit() const;

  static constexpr std::size_t kDefaultStateBudget = 2u << 20;

 private:
  int findGroup(HCharStream& reader, int group, HByteBuffer& text, HValueArray& positions,
                HBackgroundProcess* progress);

  std::unique_ptr<HLazyAutomaton> automaton_;
  // The bytes on which the automaton's start state moves, and the end.
  bool startsMatch_[256] = {};
  std::unique_ptr<HEarleyParser> parser_;  // owns the grammar
  // The steps of failed attempts (see find), in a table kept between
  // calls: a search calls once per match, and a node-based set made the
  // table the search's main cost.
  class StepSet;
  std::unique_ptr<StepSet> dead_;
  // The search's working lists (see find).
  std::vector<std::pair<char, int>> again_;
  std::vector<std::uint64_t> steps_;
  std::vector<std::uint64_t> recent_;
  HTextGrammar* grammar_;
};

// The text with a backslash before every character that has a meaning in a
// pattern, so that it matches itself.
HString escapeText(const char* text);
