#include "foundation/grammar/HTextPattern.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/containers/HByteBuffer.h"
#include "foundation/containers/HValueArray.h"
#include "foundation/grammar/HAutomatonBuilder.h"
#include "foundation/grammar/HEarleyParser.h"
#include "foundation/grammar/HLazyAutomaton.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/grammar/HProductionList.h"
#include "foundation/grammar/HTextGrammar.h"
#include "foundation/grammar/HTokenArrayReader.h"
#include "foundation/io/HCharStream.h"
#include "foundation/process/HBackgroundProcess.h"

namespace {
constexpr std::size_t kPruneAt = 4096;
// Marks the dead-step keys of position-set elements apart from states.
constexpr std::uint64_t kElementKey = 0x80000000u;
}  // namespace

// Open addressing over 64-bit keys; a slot is taken when its stamp is the
// current one, so emptying the table is one increment.
class HTextPattern::StepSet {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  void clear() {
    count_ = 0;
    if (++stamp_ == 0) {
      std::fill(stamps_.begin(), stamps_.end(), 0u);
      stamp_ = 1;
    }
  }
  bool contains(std::uint64_t key) const {
    if (count_ == 0) return false;
    for (std::size_t i = slotOf(key);; i = (i + 1) & mask_) {
      if (stamps_[i] != stamp_) return false;
      if (keys_[i] == key) return true;
    }
  }
  void insert(std::uint64_t key) {
    if ((count_ + 1) * 2 > keys_.size()) grow(keys_.empty() ? 1024 : keys_.size() * 2);
    place(key);
  }
  // Keeps the keys whose index (the high half) is at least `from`.
  void keepFrom(std::int64_t from) {
    std::vector<std::uint64_t> kept;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      if (stamps_[i] == stamp_ && static_cast<std::int64_t>(keys_[i] >> 32) >= from) kept.push_back(keys_[i]);
    }
    clear();
    for (std::uint64_t key : kept) place(key);
  }

 private:
  std::size_t slotOf(std::uint64_t key) const {
    key ^= key >> 29;
    key *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(key >> 20) & mask_;
  }
  void place(std::uint64_t key) {
    for (std::size_t i = slotOf(key);; i = (i + 1) & mask_) {
      if (stamps_[i] != stamp_) {
        stamps_[i] = stamp_;
        keys_[i] = key;
        ++count_;
        return;
      }
      if (keys_[i] == key) return;
    }
  }
  void grow(std::size_t size) {
    std::vector<std::uint64_t> old;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      if (stamps_[i] == stamp_) old.push_back(keys_[i]);
    }
    keys_.assign(size, 0);
    stamps_.assign(size, 0);
    stamp_ = 1;
    mask_ = size - 1;
    count_ = 0;
    for (std::uint64_t key : old) place(key);
  }

  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> stamps_;
  std::uint32_t stamp_ = 1;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

HTextPattern::HTextPattern(const char* pattern, bool caseSensitive, std::size_t stateBudget)
    : dead_(std::make_unique<StepSet>()), grammar_(new HTextGrammar(pattern, caseSensitive)) {
  {
    // The builder reads the productions only while it begins.
    HScannerProductions productions(*grammar_);
    automaton_.reset(HLazyAutomaton::create(std::make_unique<HTokenAutomatonBuilder>(productions), stateBudget));
  }
  if (automaton_) {
    for (int b = 0; b < 256; ++b) startsMatch_[b] = automaton_->startsOn(static_cast<unsigned char>(b));
  }
  // The end is never skipped: it ends the search.
  startsMatch_[0] = true;
  parser_ = std::make_unique<HEarleyParser>(grammar_);
}

HTextPattern::~HTextPattern() = default;

int HTextPattern::stateCount() const { return automaton_ ? automaton_->stateCount() : 0; }

int HTextPattern::stateLimit() const { return automaton_ ? automaton_->stateLimit() : 0; }

bool HTextPattern::matchesWhole(HCharStream& reader) {
  if (!automaton_) return false;
  reader.rewind();
  automaton_->setCurrent(HAutomatonBuilder::kStartState);
  for (;;) {
    char c = reader.nextChar();
    std::int32_t out = automaton_->step(static_cast<unsigned char>(c));
    if (automaton_->current() == HAutomatonBuilder::kStopState) return c == '\0' && out >= 3;
    if (c == '\0') return false;
  }
}

int HTextPattern::find(HCharStream& reader, HByteBuffer& text, HValueArray& positions, HBackgroundProcess* progress) {
  text.clear();
  positions.clear();
  if (!automaton_) return 0;
  // Characters a failed attempt read past its start are tried again, from
  // the one after that start, without asking the reader to move back: a
  // stack whose top is read next. Both it and the steps below keep their
  // room from call to call, as a search calls once per match.
  std::vector<std::pair<char, int>>& again = again_;
  again.clear();
  bool atEnd = false;
  int endPosition = 0;
  std::int64_t readCount = 0;
  // (index, state) of the steps of failed attempts: no match is reached
  // from there, so a later attempt that meets one fails at once. This keeps
  // a text such as many a's before no b linear for the pattern a+b. A step
  // in a state the automaton did not keep gives (index, element) for each
  // element of its position set: the set is dead when all of them are.
  // The last failed attempt's steps stay in order in `recent`, where the
  // attempts after it (which mostly fail on it at their second step) look
  // first; they go into the table only if a later attempt could still meet
  // them, which for most patterns none can.
  StepSet& dead = *dead_;
  dead.clear();
  std::vector<std::uint64_t>& recent = recent_;
  recent.clear();
  // No failed step lies past this index: a new attempt beyond it looks
  // nothing up.
  std::int64_t deadEnd = -1;
  auto knownDead = [&](std::uint64_t key) {
    const std::uint64_t index = key >> 32;
    if (!recent.empty() && index >= (recent.front() >> 32) && index <= (recent.back() >> 32)) {
      // One step per index, as without unkept states: the step is at its
      // offset.
      if (recent.size() == (recent.back() >> 32) - (recent.front() >> 32) + 1)
        return recent[static_cast<std::size_t>(index - (recent.front() >> 32))] == key || dead.contains(key);
      auto it = std::lower_bound(recent.begin(), recent.end(), key >> 32,
                                 [](std::uint64_t k, std::uint64_t index) { return (k >> 32) < index; });
      for (; it != recent.end() && (*it >> 32) == (key >> 32); ++it) {
        if (*it == key) return true;
      }
    }
    return dead.contains(key);
  };
  auto isDead = [&](std::uint64_t at, std::int32_t state) {
    if (state != HLazyAutomaton::kUnkeptState) return knownDead(at | static_cast<std::uint32_t>(state));
    for (std::int32_t e : automaton_->currentSet()) {
      if (!knownDead(at | kElementKey | static_cast<std::uint32_t>(e))) return false;
    }
    return true;
  };
  std::vector<std::uint64_t>& steps = steps_;
  steps.clear();
  std::size_t pruneAt = kPruneAt;
  int accepting = 0;
  // Where the first character after a cut-back match was read: the reader
  // goes back there, so that the next search sees what this one read ahead.
  int resume = 0;
  automaton_->setCurrent(HAutomatonBuilder::kStartState);
  auto nextPosition = [&]() {
    if (!again.empty()) return again.back().second;
    return atEnd ? endPosition : reader.tell();
  };
  // The steps of an attempt that failed, from index `first` on.
  auto recordFailure = [&](std::int64_t first) {
    // The steps are kept only to save work later, and those of an attempt
    // that failed on its second character save next to none: most failed
    // attempts are of that kind, and each cost a set entry.
    if (steps.size() > 2) {
      // An attempt checks its steps from the one after its start on.
      for (std::uint64_t key : recent) {
        if (static_cast<std::int64_t>(key >> 32) > first + 1) dead.insert(key);
      }
      recent.swap(steps);
      deadEnd = std::max(deadEnd, static_cast<std::int64_t>(recent.back() >> 32));
    }
    steps.clear();
  };
  // Skip ahead over the starts whose attempt would fail at its second step,
  // on a step already known to fail (as the characters of a word do for
  // \w+\.): what the attempts themselves would find, without reading the
  // characters again. The failed attempt read `length` bytes from index
  // `first`; gives the offset of the next start worth an attempt.
  auto skipAhead = [&](std::int64_t first, int length, auto byteAt) {
    int from = 1;
    for (; from < length; ++from) {
      const unsigned char c = static_cast<unsigned char>(byteAt(from));
      if (!startsMatch_[c]) continue;
      automaton_->setCurrent(HAutomatonBuilder::kStartState);
      automaton_->step(c);
      const std::int32_t state = automaton_->current();
      if (state < HAutomatonBuilder::kStartState) break;
      const std::uint64_t key = static_cast<std::uint64_t>(first + from + 1) << 32 | static_cast<std::uint32_t>(state);
      if (!knownDead(key)) break;
    }
    automaton_->setCurrent(HAutomatonBuilder::kStartState);
    return from;
  };
  auto prune = [&]() {
    if (dead.size() >= pruneAt) {
      // Attempts start ever further on: steps before this one are not met again.
      std::int64_t here = readCount - static_cast<std::int64_t>(again.size());
      dead.keepFrom(here);
      pruneAt = dead.size() * 2 > kPruneAt ? dead.size() * 2 : kPruneAt;
    }
  };
  auto restart = [&]() {
    const int length = text.length();
    // The attempt read the indexes from `first` on.
    const std::int64_t first = readCount - static_cast<std::int64_t>(again.size()) - length;
    recordFailure(first);
    const int from = skipAhead(first, length, [&](int i) { return *text.at(i); });
    for (int i = length - 1; i >= from; --i) again.emplace_back(*text.at(i), *positions.at(i));
    text.clear();
    positions.clear();
    prune();
  };
  auto takeRun = [&](const char* run, int position, int length) {
    text.append(run, length);
    for (int i = 0; i < length; ++i) positions.addValue(position + i);
  };
  // One attempt over bytes the reader holds in memory, from the first of
  // them, doing what the loop below does byte by byte without copying them
  // or asking the reader for each: 1 on a match (the reader left as below),
  // 0 when the attempt failed and the search goes on, -1 when it reached
  // the end of the run or a NUL, with what it read taken as the loop would
  // have read it.
  auto attemptInRun = [&](const char* run, int n) {
    const int position = reader.tell();
    const std::int64_t first = readCount;
    int accepted = 0;
    for (int p = 0;; ++p) {
      if (p == n || run[p] == '\0') {
        takeRun(run, position, p);
        reader.skipForward(p);
        readCount += p;
        accepting = accepted;
        return -1;
      }
      const std::uint64_t at = static_cast<std::uint64_t>(first + p) << 32;
      const std::int32_t state = automaton_->current();
      // A step known to fail ends the attempt as a stop does.
      if (p == 0 || first + p > deadEnd || !isDead(at, state)) {
        if (state != HLazyAutomaton::kUnkeptState) {
          steps.push_back(at | static_cast<std::uint32_t>(state));
        } else {
          for (std::int32_t e : automaton_->currentSet())
            steps.push_back(at | kElementKey | static_cast<std::uint32_t>(e));
        }
        const std::int32_t out = automaton_->step(static_cast<unsigned char>(run[p]));
        if (automaton_->current() != HAutomatonBuilder::kStopState) {
          if (out == 2) accepted = p + 1;
          continue;
        }
        if (out >= 3 && p > 0) {
          // The byte that ended the match belongs to what follows it.
          takeRun(run, position, p);
          reader.skipForward(p);
          return 1;
        }
      }
      if (accepted > 0) {
        takeRun(run, position, accepted);
        reader.skipForward(accepted);
        return 1;
      }
      if (p == 0) {
        // Stopped on its first byte, which is passed over.
        steps.clear();
        automaton_->setCurrent(HAutomatonBuilder::kStartState);
        reader.skipForward(1);
        readCount += 1;
        return 0;
      }
      recordFailure(first);
      const int from = skipAhead(first, p, [run](int i) { return run[i]; });
      reader.skipForward(from);
      readCount += from;
      prune();
      return 0;
    }
  };
  for (;;) {
    if (text.length() == 0 && again.empty() && !atEnd && !progress) {
      // Bytes that cannot begin a match are passed over in place, when the
      // reader has them in memory.
      int n = 0;
      const char* run = reader.forwardRun(n);
      int skip = 0;
      while (skip < n && !startsMatch_[static_cast<unsigned char>(run[skip])]) ++skip;
      if (skip > 0) {
        reader.skipForward(skip);
        readCount += skip;
      }
      if (skip < n) {
        const int found = attemptInRun(run + skip, n - skip);
        if (found == 1) return 1;
        if (found == 0) continue;
      }
    }
    std::int64_t index = readCount - static_cast<std::int64_t>(again.size());
    const std::uint64_t at = static_cast<std::uint64_t>(index) << 32;
    const std::int32_t state = automaton_->current();
    if (text.length() > 0 && index <= deadEnd && isDead(at, state)) {
      if (accepting > 0) {
        resume = text.length() > accepting ? *positions.at(accepting) : nextPosition();
        break;
      }
      restart();
      continue;
    }
    if (state != HLazyAutomaton::kUnkeptState) {
      steps.push_back(at | static_cast<std::uint32_t>(state));
    } else {
      for (std::int32_t e : automaton_->currentSet()) steps.push_back(at | kElementKey | static_cast<std::uint32_t>(e));
    }
    char c;
    int position;
    if (!again.empty()) {
      c = again.back().first;
      position = again.back().second;
      again.pop_back();
    } else if (atEnd) {
      c = '\0';
      position = endPosition;
    } else {
      position = reader.tell();
      c = reader.nextChar();
      if (c == '\0') {
        atEnd = true;
        endPosition = position;
      } else {
        ++readCount;
      }
    }
    std::int32_t out = automaton_->step(static_cast<unsigned char>(c));
    if (automaton_->current() != HAutomatonBuilder::kStopState) {
      // No pattern reads past the end.
      if (c == '\0') {
        accepting = 0;
        break;
      }
      positions.addValue(position);
      text.addChar(c);
      if (out == 2) accepting = text.length();
    } else {
      if (out >= 3 && text.length() > 0) {
        // The character that ended the match belongs to what follows it.
        reader.seek(position);
        return 1;
      }
      if (accepting > 0) {
        resume = text.length() > accepting ? *positions.at(accepting) : position;
        break;
      }
      if (text.length() > 0) {
        if (c != '\0') again.emplace_back(c, position);
        restart();
      } else {
        steps.clear();
        automaton_->setCurrent(HAutomatonBuilder::kStartState);
        if (c == '\0') return 0;
      }
    }
    if (progress && progress->state() != HBackgroundProcess::kRunning) {
      accepting = 0;
      break;
    }
  }
  if (accepting == 0) {
    text.clear();
    positions.clear();
    return 0;
  }
  text.setSize(accepting, false);
  positions.setSize(accepting, false);
  reader.seek(resume);
  return 1;
}

int HTextPattern::findGroup(HCharStream& reader, int group, HByteBuffer& text, HValueArray& positions,
                            HBackgroundProcess* progress) {
  if (!find(reader, text, positions, progress)) return 0;
  if (group == 0) return 1;
  if (group < 0 || group >= grammar_->groupCount()) return 0;
  HTokenArray tokens(text.length() + 1, 20);
  for (int i = 0; i < text.length(); ++i) {
    char one[2] = {*text.at(i), '\0'};
    tokens.add(HToken(static_cast<unsigned char>(one[0]), one));
  }
  HTokenArrayReader tokenReader(&tokens);
  std::unique_ptr<HParseTree> tree(parser_->parseTree(tokenReader));
  if (!tree) return 0;
  const HTextGrammar::GroupPath& path = grammar_->group(group);
  if (path.empty() || tree->type() != path[0]) return 0;
  const HParseTree* current = tree.get();
  for (std::size_t k = 1; k + 1 < path.size(); k += 2) {
    const HParseTree* child = current->child(path[k]);
    if (!child || child->type() != path[k + 1]) return 0;
    current = child;
  }
  std::string groupText;
  std::vector<const HParseTree*> pending{current};
  while (!pending.empty()) {
    const HParseTree* t = pending.back();
    pending.pop_back();
    if (t->childCount() == 0) {
      if (t != current && t->text().text()) groupText += t->text().text();
      continue;
    }
    for (int i = t->childCount(); i-- > 0;) pending.push_back(t->child(i));
  }
  text.clear();
  text.append(groupText.data(), static_cast<int>(groupText.size()));
  return 1;
}

HString HTextPattern::findText(HCharStream& reader, int group, HBackgroundProcess* progress) {
  HByteBuffer text(64, 64);
  HValueArray positions(20, 20);
  if (!findGroup(reader, group, text, positions, progress)) return HString("");
  return HString(text.data(), text.length());
}

std::pair<int, int> HTextPattern::findRange(HCharStream& reader, int group, HBackgroundProcess* progress) {
  HByteBuffer text(64, 64);
  HValueArray positions(20, 20);
  if (!findGroup(reader, group, text, positions, progress) || positions.count() == 0) return {-1, -1};
  return {*positions.at(0), *positions.at(positions.count() - 1)};
}

HString escapeText(const char* text) {
  std::string out;
  for (const char* c = text ? text : ""; *c; ++c) {
    if (std::strchr(".\\*+()", *c)) out += '\\';
    out += *c;
  }
  return HString(out.c_str(), static_cast<int>(out.size()));
}
