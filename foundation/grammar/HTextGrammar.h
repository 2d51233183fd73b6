#pragma once

#include <cstdint>
#include <vector>

#include "foundation/grammar/HGrammar.h"

// The grammar of a text pattern: literal characters, "." any byte, "\d" a
// digit, "\w" a word character, "*" and "+" repetition of the element before,
// "(...)" a group. A backslash before one of . \ * + ( ) stands for that
// character itself.
class HTextGrammar : public HGrammar {
 public:
  using GroupPath = std::vector<std::int32_t>;

  HTextGrammar(const char* pattern, bool caseSensitive);

  bool caseSensitive() const { return caseSensitive_ != 0; }
  // Group 0 is the whole pattern, group k the k-th opening parenthesis.
  int groupCount() const { return static_cast<int>(groups_.size()); }
  // From the root of the pattern's parse tree to the group's node: the
  // root's alternative, then (child index, alternative) per level.
  const GroupPath& group(int k) const { return groups_[static_cast<std::size_t>(k)]; }

 private:
  HGrammarSymbol* literal(unsigned char c);

  std::int32_t caseSensitive_;
  std::vector<GroupPath> groups_;
};
