/*
 * Translates a text pattern into grammar symbols in one pass from left to right. Each open group
 * has a frame collecting its elements; closing it folds them into one rule, which joins the
 * enclosing sequence as a single element. A repetition wraps the element before it in a list rule.
 * The outermost sequence finally becomes the start rule's one alternative, and groups_ gains a
 * path per group in the order of the opening parentheses.
 */
#include "foundation/grammar/HTextGrammar.h"

#include <cstring>
#include <string>

#include "foundation/grammar/HGrammarRule.h"
#include "foundation/grammar/HListRule.h"

namespace {
// strchr also finds the terminating zero, so that character is excluded first.
bool isPatternSpecial(char c) { return c != '\0' && std::strchr(".\\*+()", c) != nullptr; }
}  // namespace

// Without case sensitivity 'a' (97) becomes a rule matching 97 or 65. Only ASCII letters get a
// second form; other bytes match just themselves.
HGrammarSymbol* HTextGrammar::literal(unsigned char c) {
  if (caseSensitive_) return new HCharTerminal(*this, c);
  HGrammarRule* rule = new HGrammarRule(*this, new HCharTerminal(*this, c));
  if (c >= 'A' && c <= 'Z') rule->addAlternative(new HCharTerminal(*this, c + 32));
  if (c >= 'a' && c <= 'z') rule->addAlternative(new HCharTerminal(*this, c - 32));
  return rule;
}

HTextGrammar::HTextGrammar(const char* pattern, bool caseSensitive) : caseSensitive_(caseSensitive ? 1 : 0) {
  HGrammarRule* startRule = new HGrammarRule(*this);
  setStart(startRule);
  // Group 0 is the whole pattern. For "a(b(c))" the paths are [0], [0, 1, 0] and [0, 1, 0, 1, 0].
  groups_.push_back({0});

  // Open groups as an explicit stack, so deep nesting costs no call stack.
  struct Frame {
    HPtrArray<HGrammarSymbol> sequence{0, 10, 10};
    std::size_t group;
    // The last thing read was a group without elements: it adds nothing to
    // the sequence, but a repetition of it has no scanner form.
    bool emptyGroupLast = false;
  };
  std::vector<Frame> frames(1);
  frames[0].group = 0;
  auto closeFrame = [&frames, this]() {
    // Moved out before the pop, after which frames.back() is the enclosing group.
    Frame inner = std::move(frames.back());
    frames.pop_back();
    frames.back().emptyGroupLast = inner.sequence.count() == 0;
    if (inner.sequence.count() == 0) return;
    HGrammarRule* rule = new HGrammarRule(*this);
    rule->addAlternative(inner.sequence);
    frames.back().sequence.add(rule);
  };

  std::string anyByte;
  // Starts at 1 because the set is passed as a C string, which a zero byte would end.
  for (int c = 1; c <= 255; ++c) anyByte += static_cast<char>(c);
  std::string wordChars = "_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  for (int c = 192; c <= 255; ++c) wordChars += static_cast<char>(c);

  const char* p = pattern ? pattern : "";
  for (;;) {
    char c = *p;
    if (c == '\0') break;
    ++p;
    HPtrArray<HGrammarSymbol>& sequence = frames.back().sequence;
    // Read and cleared for each character, so only a repetition directly after the empty group
    // sees it: "()*" does, "()a*" does not.
    const bool afterEmptyGroup = frames.back().emptyGroupLast;
    frames.back().emptyGroupLast = false;
    if (c == ')') {
      if (frames.size() == 1) break;  // the rest of the pattern is ignored
      closeFrame();
      continue;
    }
    if (c == '.') {
      sequence.add(new HCharSetRule(*this, anyByte.c_str()));
    } else if (c == '\\') {
      char e = *p;
      if (e == '\0') break;
      ++p;
      if (e == 'd') {
        sequence.add(new HCharSetRule(*this, "0123456789"));
      } else if (e == 'w') {
        sequence.add(new HCharSetRule(*this, wordChars.c_str()));
      } else if (isPatternSpecial(e)) {
        sequence.add(new HCharTerminal(*this, static_cast<unsigned char>(e)));
      }
    } else if ((c == '*' || c == '+') && afterEmptyGroup) {
      // Repeating nothing: a rule without alternatives under the list, which
      // the scanner conversion refuses, so the pattern gets no automaton.
      HGrammarSymbol* nothing = new HGrammarRule(*this);
      sequence.add(new HListRule(*this, c == '+' ? nothing : nullptr, nothing, nullptr, nullptr));
    } else if (c == '*' || c == '+') {
      // A repetition with nothing before it is skipped: "*a" reads as "a".
      if (sequence.count() == 0) continue;
      HGrammarSymbol* last = sequence.removeAt(sequence.count() - 1);
      // For '+' the same symbol is both open and item, which the list rule's scanner form takes as
      // one or more. In "ab+" only b is repeated.
      sequence.add(new HListRule(*this, c == '+' ? last : nullptr, last, nullptr, nullptr));
    } else if (c == '(') {
      // A copy, since it is extended here and the enclosing group's path must stay as it is. The
      // sequence is not used after the new frame is added, which may move the frames.
      GroupPath path = groups_[frames.back().group];
      path.push_back(sequence.count());
      path.push_back(0);
      groups_.push_back(std::move(path));
      frames.emplace_back();
      frames.back().group = groups_.size() - 1;
    } else {
      sequence.add(literal(static_cast<unsigned char>(c)));
    }
  }
  while (frames.size() > 1) closeFrame();
  // Unclosed groups are folded in by now, so "a(b" gives the same as "a(b)". A pattern without
  // elements leaves the start rule with no alternative.
  if (frames[0].sequence.count() > 0) startRule->addAlternative(frames[0].sequence);
}
