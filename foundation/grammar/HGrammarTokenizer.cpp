#include "foundation/grammar/HGrammarTokenizer.h"

#include <algorithm>

#include "foundation/grammar/HAutomaton.h"
#include "foundation/grammar/HAutomatonBuilder.h"
#include "foundation/grammar/HProductionList.h"
#include "foundation/io/HCharStream.h"

namespace {
constexpr int kStateBits = 24;
constexpr std::int32_t kNoKind = 3;

std::uint64_t stepKey(std::int64_t index, std::int32_t state) {
  return (static_cast<std::uint64_t>(index) << kStateBits) | static_cast<std::uint32_t>(state);
}
}  // namespace

HGrammarTokenizer::HGrammarTokenizer(HCharStream* reader) : reader_(reader) {}

HGrammarTokenizer::HGrammarTokenizer(HCharStream* reader, HGrammar* grammar) : reader_(reader) {
  buildAutomaton(grammar);
}

HGrammarTokenizer::HGrammarTokenizer(HCharStream* reader, const HGrammarTokenizer& other) : reader_(reader) {
  copyAutomaton(other);
}

HGrammarTokenizer::~HGrammarTokenizer() { delete automaton_; }

void HGrammarTokenizer::buildAutomaton(HGrammar* grammar) {
  delete automaton_;
  automaton_ = nullptr;
  if (!grammar) return;
  HScannerProductions productions(*grammar);
  HTokenAutomatonBuilder builder(productions);
  automaton_ = builder.build();
  buildRunTable();
}

void HGrammarTokenizer::copyAutomaton(const HGrammarTokenizer& other) {
  delete automaton_;
  automaton_ = other.automaton_ ? new HAutomaton(*other.automaton_) : nullptr;
  runTable_ = other.runTable_;
}

void HGrammarTokenizer::buildRunTable() {
  runTable_.clear();
  if (!automaton_) return;
  const std::int32_t count = automaton_->stateCount();
  if (count >= kRunTableStop) return;
  runTable_.resize(static_cast<std::size_t>(count) * 256);
  for (std::int32_t state = 0; state < count; ++state) {
    const HAutomatonState& row = automaton_->states()[state];
    for (int b = 0; b < 256; ++b) {
      const HAutomatonState::Move move = row.move(static_cast<unsigned char>(b));
      // The end, and a move out of the states, are left to the general loop
      // by the automaton's own move, as every move that leaves the token.
      const bool inside = b != 0 && move.next >= 0 && move.next < count && (move.output == 1 || move.output == 2);
      runTable_[static_cast<std::size_t>(state) * 256 + static_cast<std::size_t>(b)] =
          inside ? static_cast<std::uint16_t>(move.next) : kRunTableStop;
    }
  }
}

void HGrammarTokenizer::setInput(HCharStream* reader) {
  dropRun();
  reader_ = reader;
  rewind();
}

void HGrammarTokenizer::resetScan() {
  pushback_.clear();
  text_.clear();
  readCount_ = 0;
  attemptOpen_ = false;
  failed_.clear();
  failedEnd_ = 0;
  pruneAt_ = 4096;
}

int HGrammarTokenizer::tell() const {
  int base = reader_ ? reader_->tell() + static_cast<int>(run_ - runStart_) : 0;
  return base - static_cast<int>(pushback_.size()) - static_cast<int>(text_.size());
}

bool HGrammarTokenizer::seek(int position) {
  settleRun();
  if (!reader_ || !reader_->seek(position)) return false;
  resetScan();
  return true;
}

void HGrammarTokenizer::rewind() {
  dropRun();
  tokenCount_ = 0;
  resetScan();
  if (reader_) reader_->rewind();
}

void HGrammarTokenizer::settleRun() {
  if (reader_ && run_ != runStart_) reader_->skipForward(static_cast<int>(run_ - runStart_));
  dropRun();
}

char HGrammarTokenizer::readFromReader() {
  if (!reader_) return '\0';
  settleRun();
  int n = 0;
  const char* run = reader_->forwardRun(n);
  if (run && n > 0) {
    runStart_ = run;
    run_ = run + 1;
    runEnd_ = run + n;
    if (*run != '\0') ++readCount_;
    return *run;
  }
  char c = reader_->nextChar();
  // The end is not counted: a reader keeps giving it, so it is never given
  // back either.
  if (c != '\0') ++readCount_;
  return c;
}

bool HGrammarTokenizer::runStep(std::size_t& acceptedLength, std::int32_t& acceptedKind) {
  // Locals only inside the loop: a byte stored into text_ could alias any
  // member, so the bytes are appended once at the end.
  const HAutomatonState* const states = automaton_->states();
  const std::int32_t stateCount = automaton_->stateCount();
  const char* const begin = run_;
  const char* const end = runEnd_;
  const char* p = begin;
  std::int32_t state = automaton_->current();
  const char* accepted = nullptr;  // just after the last complete token read here
  std::int32_t acceptedState = 0;
  bool ended = false;
  while (p != end) {
    const char c = *p;
    if (c == '\0' || state < 0 || state >= stateCount) break;
    const HAutomatonState::Move move = states[state].move(static_cast<unsigned char>(c));
    if (move.output == 0) break;
    if (move.output >= 3 || move.output < 0) {
      // A token ends. Its lookahead byte stays in the run unless the
      // automaton took it into the token.
      if (move.next != HAutomatonBuilder::kStopState) ++p;
      state = move.next;
      pendingKind_ = move.output;
      ended = true;
      break;
    }
    ++p;
    state = move.next;
    if (move.output == 2) {
      accepted = p;
      acceptedState = state;
    }
  }
  const std::size_t base = text_.size();
  text_.insert(text_.end(), begin, p);
  run_ = p;
  if (accepted) {
    const std::size_t length = base + static_cast<std::size_t>(accepted - begin);
    const std::int32_t kind =
        acceptedState >= 0 && acceptedState < stateCount ? states[acceptedState].defaultOutput() : 0;
    acceptedLength = length;
    acceptedKind = kind >= 3 ? kind : kNoKind;
    // The steps up to that token lead to it: the open part starts there.
    attemptIndex_ = readCount_ + (accepted - begin);
    attemptState_ = acceptedState;
    attemptLength_ = length;
  }
  readCount_ += p - begin;
  automaton_->setCurrent(state);
  if (ended) attemptOpen_ = false;
  return ended;
}

void HGrammarTokenizer::unread(const char* chars, std::size_t n) {
  for (std::size_t i = n; i > 0; --i) {
    if (chars[i - 1] != '\0') pushback_.push_back(chars[i - 1]);
  }
}

void HGrammarTokenizer::recordFailedSteps() {
  if (!attemptOpen_) return;
  attemptOpen_ = false;
  // The steps are kept only to save reading them again. A short failure is
  // cheap to read again and seldom met again (a word that only begins like
  // a keyword): keeping it cost a set entry per step.
  constexpr std::size_t kShortFailure = 4;
  if (text_.size() - attemptLength_ <= kShortFailure) return;
  // The steps are found again from where the attempt's open part began: its
  // state then, and the characters read since, all in text_.
  std::int32_t state = attemptState_;
  for (std::size_t j = attemptLength_; j < text_.size(); ++j) {
    failed_.insert(stepKey(attemptIndex_ + static_cast<std::int64_t>(j - attemptLength_), state));
    state = automaton_->peek(state, static_cast<unsigned char>(text_[j])).next;
  }
  failedEnd_ = std::max(failedEnd_, attemptIndex_ + static_cast<std::int64_t>(text_.size() - attemptLength_));
}

void HGrammarTokenizer::pruneFailed() {
  if (failed_.size() >= pruneAt_) {
    // Attempts only move forwards: what lies before this one is never asked.
    std::int64_t here = readCount_ - static_cast<std::int64_t>(pushback_.size());
    for (auto it = failed_.begin(); it != failed_.end();) {
      if (static_cast<std::int64_t>(*it >> kStateBits) < here) {
        it = failed_.erase(it);
      } else {
        ++it;
      }
    }
    pruneAt_ = failed_.size() * 2 > 4096 ? failed_.size() * 2 : 4096;
  }
}

void HGrammarTokenizer::failAttempt(std::string& unmatched) {
  recordFailedSteps();
  unmatched.push_back(text_[0]);
  unread(text_.data() + 1, text_.size() - 1);
  text_.clear();
  automaton_->setCurrent(HAutomatonBuilder::kStartState);
  pruneFailed();
}

void HGrammarTokenizer::takeAccepted(std::size_t length, std::int32_t kind) {
  recordFailedSteps();
  unread(text_.data() + length, text_.size() - length);
  text_.resize(length);
  pendingKind_ = kind;
  pruneFailed();
}

HToken HGrammarTokenizer::nextToken() {
  HToken token = scanToken();
  // Between calls the reader stands where the tokens given out end.
  settleRun();
  return token;
}

HToken HGrammarTokenizer::scanToken() {
  if (!automaton_) return HToken();
  if (!text_.empty()) {
    ++tokenCount_;
    if (!dropsKind(pendingKind_)) {
      HToken token(pendingKind_, HString(text_.data(), static_cast<int>(text_.size())));
      text_.clear();
      return token;
    }
    text_.clear();
  }
  forgetPassedFailures();
  HToken token;
  if (scanInRun(token)) return token;
  while (!scanOnce(token)) {
  }
  return token;
}

void HGrammarTokenizer::forgetPassedFailures() {
  // Once the next attempt starts past every failed step kept, none of them
  // is asked again.
  if (!failed_.empty() && readCount_ - static_cast<std::int64_t>(pushback_.size()) > failedEnd_) failed_.clear();
}

bool HGrammarTokenizer::nextView(HTokenView& view) {
  if (automaton_ && text_.empty()) {
    forgetPassedFailures();
    if (findInRun(view)) return true;
  }
  viewToken_ = HGrammarTokenizer::nextToken();
  view = HTokenView{viewToken_.kind, viewToken_.text.text(), viewToken_.text.length()};
  return !view.isEnd();
}

bool HGrammarTokenizer::scanInRun(HToken& result) {
  HTokenView view;
  if (!findInRun(view)) return false;
  result = HToken(view.kind, HString(view.text, view.length));
  return true;
}

bool HGrammarTokenizer::findInRun(HTokenView& view) {
  if (!pushback_.empty() || !failed_.empty() || !reader_ || runTable_.empty()) return false;
  if (run_ == runEnd_) {
    settleRun();
    int n = 0;
    const char* run = reader_->forwardRun(n);
    if (!run || n <= 0) return false;
    runStart_ = run_ = run;
    runEnd_ = run + n;
  }
  const std::uint16_t* const table = runTable_.data();
  const HAutomatonState* const states = automaton_->states();
  const std::int32_t stateCount = automaton_->stateCount();
  const char* const end = runEnd_;
  for (;;) {
    const char* const begin = run_;
    const char* p = begin;
    std::uint32_t state = HAutomatonBuilder::kStartState;
    std::int32_t kind = 0;
    for (;;) {
      if (p == end) return false;
      const unsigned char byte = static_cast<unsigned char>(*p);
      const std::uint16_t next = table[state * 256 + byte];
      if (next != kRunTableStop) {
        state = next;
        ++p;
        continue;
      }
      const HAutomatonState::Move move = states[state].move(byte);
      if (byte == 0 || move.output == 0 || move.next < 0 || move.next >= stateCount) return false;
      state = static_cast<std::uint32_t>(move.next);
      // The lookahead byte stays in the run unless the token took it.
      if (move.next != HAutomatonBuilder::kStopState) ++p;
      kind = move.output;
      break;
    }
    if (p == begin) return false;
    automaton_->setCurrent(static_cast<std::int32_t>(state));
    ++tokenCount_;
    readCount_ += p - begin;
    run_ = p;
    if (dropsKind(kind)) continue;
    view = HTokenView{kind, begin, static_cast<int>(p - begin)};
    return true;
  }
}

bool HGrammarTokenizer::scanOnce(HToken& result) {
  automaton_->setCurrent(HAutomatonBuilder::kStartState);
  attemptOpen_ = false;
  std::string unmatched;
  // The longest complete token the attempt has read, and its kind: a longer
  // attempt that fails falls back to it.
  std::size_t acceptedLength = 0;
  std::int32_t acceptedKind = 0;
  for (;;) {
    if (!attemptOpen_) {
      attemptOpen_ = true;
      attemptIndex_ = readCount_ - static_cast<std::int64_t>(pushback_.size());
      attemptState_ = automaton_->current();
      attemptLength_ = text_.size();
    }
    if (failed_.empty() && pushback_.empty() && run_ != runEnd_ && runStep(acceptedLength, acceptedKind)) break;
    if (!text_.empty() && !failed_.empty()) {
      std::int64_t index = readCount_ - static_cast<std::int64_t>(pushback_.size());
      if (failed_.count(stepKey(index, automaton_->current()))) {
        if (acceptedLength > 0) {
          takeAccepted(acceptedLength, acceptedKind);
          break;
        }
        failAttempt(unmatched);
        continue;
      }
    }
    char c = readChar();
    std::int32_t out = automaton_->step(static_cast<unsigned char>(c));
    if (out >= 3 || out < 0) {
      if (automaton_->current() != HAutomatonBuilder::kStopState) {
        text_.push_back(c);
      } else {
        unread(&c, 1);
      }
      pendingKind_ = out;
      attemptOpen_ = false;
      break;
    }
    if (out == 1 || out == 2) {
      text_.push_back(c);
      if (out == 2) {
        // The state's default move tells the kind the token ends with.
        std::int32_t kind = automaton_->state(automaton_->current())->defaultOutput();
        acceptedLength = text_.size();
        acceptedKind = kind >= 3 ? kind : kNoKind;
        // The steps so far lead to this complete token: none of them fails.
        attemptOpen_ = false;
      }
      continue;
    }
    if (!text_.empty()) {
      text_.push_back(c);
      if (acceptedLength > 0) {
        takeAccepted(acceptedLength, acceptedKind);
        break;
      }
      // Also at the end: the characters given back continue the same
      // unmatched run, so they are read again before the run is given out.
      failAttempt(unmatched);
      continue;
    }
    attemptOpen_ = false;
    automaton_->setCurrent(HAutomatonBuilder::kStartState);
    if (c == '\0') break;
    unmatched.push_back(c);
  }
  if (!text_.empty() || !unmatched.empty()) ++tokenCount_;
  if (unmatched.empty()) {
    if (text_.empty()) {
      result = HToken();
      return true;
    }
    if (dropsKind(pendingKind_)) {
      text_.clear();
      return false;
    }
    result = HToken(pendingKind_, HString(text_.data(), static_cast<int>(text_.size())));
    text_.clear();
    return true;
  }
  result = HToken(0, HString(unmatched.data(), static_cast<int>(unmatched.size())));
  return true;
}
