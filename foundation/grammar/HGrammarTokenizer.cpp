#include "foundation/grammar/HGrammarTokenizer.h"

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
}

void HGrammarTokenizer::copyAutomaton(const HGrammarTokenizer& other) {
  delete automaton_;
  automaton_ = other.automaton_ ? new HAutomaton(*other.automaton_) : nullptr;
}

void HGrammarTokenizer::setInput(HCharStream* reader) {
  reader_ = reader;
  rewind();
}

void HGrammarTokenizer::resetScan() {
  pushback_.clear();
  text_.clear();
  readCount_ = 0;
  attempt_.clear();
  failed_.clear();
  pruneAt_ = 4096;
}

int HGrammarTokenizer::tell() const {
  int base = reader_ ? reader_->tell() : 0;
  return base - static_cast<int>(pushback_.size()) - static_cast<int>(text_.size());
}

bool HGrammarTokenizer::seek(int position) {
  if (!reader_ || !reader_->seek(position)) return false;
  resetScan();
  return true;
}

void HGrammarTokenizer::rewind() {
  tokenCount_ = 0;
  resetScan();
  if (reader_) reader_->rewind();
}

char HGrammarTokenizer::readChar() {
  if (!pushback_.empty()) {
    char c = pushback_.back();
    pushback_.pop_back();
    return c;
  }
  char c = reader_ ? reader_->nextChar() : '\0';
  // The end is not counted: a reader keeps giving it, so it is never given
  // back either.
  if (c != '\0') ++readCount_;
  return c;
}

void HGrammarTokenizer::unread(const char* chars, std::size_t n) {
  for (std::size_t i = n; i > 0; --i) {
    if (chars[i - 1] != '\0') pushback_.push_back(chars[i - 1]);
  }
}

void HGrammarTokenizer::noteFailed() {
  for (std::uint64_t key : attempt_) failed_.insert(key);
  attempt_.clear();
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
  unmatched.push_back(text_[0]);
  unread(text_.data() + 1, text_.size() - 1);
  text_.clear();
  automaton_->setCurrent(HAutomatonBuilder::kStartState);
  noteFailed();
}

void HGrammarTokenizer::takeAccepted(std::size_t length, std::int32_t kind) {
  unread(text_.data() + length, text_.size() - length);
  text_.resize(length);
  pendingKind_ = kind;
  noteFailed();
}

HToken HGrammarTokenizer::nextToken() {
  if (!automaton_) return HToken();
  if (!text_.empty()) {
    HToken token(pendingKind_, HString(text_.data(), static_cast<int>(text_.size())));
    text_.clear();
    ++tokenCount_;
    return token;
  }
  automaton_->setCurrent(HAutomatonBuilder::kStartState);
  attempt_.clear();
  std::string unmatched;
  // The longest complete token the attempt has read, and its kind: a longer
  // attempt that fails falls back to it.
  std::size_t acceptedLength = 0;
  std::int32_t acceptedKind = 0;
  for (;;) {
    std::int64_t index = readCount_ - static_cast<std::int64_t>(pushback_.size());
    std::int32_t state = automaton_->current();
    std::uint64_t key = stepKey(index, state);
    if (!text_.empty()) {
      if (failed_.count(key)) {
        if (acceptedLength > 0) {
          takeAccepted(acceptedLength, acceptedKind);
          break;
        }
        failAttempt(unmatched);
        continue;
      }
    }
    attempt_.push_back(key);
    char c = readChar();
    std::int32_t out = automaton_->step(static_cast<unsigned char>(c));
    if (out >= 3 || out < 0) {
      if (automaton_->current() != HAutomatonBuilder::kStopState) {
        text_.push_back(c);
      } else {
        unread(&c, 1);
      }
      pendingKind_ = out;
      attempt_.clear();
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
        attempt_.clear();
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
    attempt_.clear();
    automaton_->setCurrent(HAutomatonBuilder::kStartState);
    if (c == '\0') break;
    unmatched.push_back(c);
  }
  if (!text_.empty() || !unmatched.empty()) ++tokenCount_;
  if (unmatched.empty()) {
    if (text_.empty()) return HToken();
    HToken token(pendingKind_, HString(text_.data(), static_cast<int>(text_.size())));
    text_.clear();
    return token;
  }
  return HToken(0, HString(unmatched.data(), static_cast<int>(unmatched.size())));
}
