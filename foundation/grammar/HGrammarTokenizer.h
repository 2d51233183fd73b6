#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/grammar/HAutomaton.h"
#include "foundation/grammar/HToken.h"

class HCharStream;
class HGrammar;

// Reads tokens from a character stream by running the scanner automaton of
// a grammar; delivers the automaton's raw kinds, 0 for unmatched text.
// The reader is not owned and must outlive its attachment.
class HGrammarTokenizer : public HTokenStream {
 public:
  HGrammarTokenizer(HCharStream* reader, HGrammar* grammar);
  // Shares no state with the other tokenizer: its automaton is copied.
  HGrammarTokenizer(HCharStream* reader, const HGrammarTokenizer& other);
  ~HGrammarTokenizer() override;
  HGrammarTokenizer(const HGrammarTokenizer&) = delete;
  HGrammarTokenizer& operator=(const HGrammarTokenizer&) = delete;

  // Null detaches the reader.
  void setInput(HCharStream* reader);
  HCharStream* reader() const { return reader_; }
  const HAutomaton* automaton() const { return automaton_; }

  int position() const override { return tokenCount_; }
  // The position of the first character not yet given out in a token.
  int tell() const override;
  bool seek(int position) override;
  void rewind() override;
  int toggleDirection() override { return 0; }
  int direction() const override { return 0; }
  int length() const override { return 0; }
  HToken nextToken() override;
  // The next token as nextToken gives it, its text a view: into the
  // reader's bytes when they are in memory, else into the tokenizer. Valid
  // until the next call; the reader is left where it stood (tell() gives
  // the position). False at the end.
  virtual bool nextView(HTokenView& view);

 protected:
  explicit HGrammarTokenizer(HCharStream* reader);
  void buildAutomaton(HGrammar* grammar);
  void copyAutomaton(const HGrammarTokenizer& other);
  // For the loop over the reader's run: per state and byte the next state
  // while the move stays inside a token, else kRunTableStop, and the
  // automaton's own move decides. Two bytes an entry keep the rows of a
  // lexer's states near the processor: a byte costs one look-up and one
  // compare. Empty for automata of kRunTableStop states or more.
  void buildRunTable();
  static constexpr std::uint16_t kRunTableStop = 0xFFFF;
  // A completed token of this raw kind that the caller would drop: it is
  // counted and skipped without its text being made.
  virtual bool dropsKind(std::int32_t) const { return false; }

 private:
  HToken scanToken();
  // Attempts only move forwards: failed steps behind the next one to read
  // are forgotten.
  void forgetPassedFailures();
  // The next token that lies wholly in the reader's run (see scanInRun),
  // as a view into the run.
  bool findInRun(HTokenView& view);
  // The common case in one loop: tokens that lie wholly in the reader's run
  // and end with their kind, dropped ones skipped. False, with nothing of
  // the token read, whenever anything else comes: the general loop then
  // reads it.
  bool scanInRun(HToken& result);
  // One attempt from the start state; false when it only skipped a token
  // that is dropped.
  bool scanOnce(HToken& result);
  char readChar() {
    if (!pushback_.empty()) {
      char c = pushback_.back();
      pushback_.pop_back();
      return c;
    }
    if (run_ != runEnd_) {
      char c = *run_++;
      if (c != '\0') ++readCount_;
      return c;
    }
    return readFromReader();
  }
  char readFromReader();
  // Steps through the reader's run in place for as long as the moves stay
  // inside tokens; true when the attempt ended with a token there. Leaves
  // every other case (no move, the end, no run left) to the general loop.
  bool runStep(std::size_t& acceptedLength, std::int32_t& acceptedKind);
  // Moves the reader past what was read of its run in place.
  void settleRun();
  void dropRun() { run_ = runEnd_ = runStart_ = nullptr; }
  // Gives back characters so that the first of them is read next.
  void unread(const char* chars, std::size_t n);
  void resetScan();
  // An attempt that began with text_ cannot become a token: its first
  // character is unmatched, the rest is read again.
  void failAttempt(std::string& unmatched);
  // A longer attempt failed: text_ is cut back to the complete token of that
  // length and the rest is read again.
  void takeAccepted(std::size_t length, std::int32_t kind);
  // The steps of the attempt since its last complete token lead to no token.
  void recordFailedSteps();
  // Forgets failed steps behind the next character to read.
  void pruneFailed();

  HCharStream* reader_ = nullptr;
  HAutomaton* automaton_ = nullptr;
  std::vector<std::uint16_t> runTable_;
  // The token a view of the general loop's result points into.
  HToken viewToken_;
  int tokenCount_ = 0;
  // Characters to read again, the next one last.
  std::string pushback_;
  std::int32_t pendingKind_ = 0;
  // A vector rather than a string: appending a byte is then a store and a
  // compare, which the scanner does for every byte of a token.
  std::vector<char> text_;
  // The reader's bytes read in place during one call, when it has them in
  // memory: a byte costs no call then.
  const char* runStart_ = nullptr;
  const char* run_ = nullptr;
  const char* runEnd_ = nullptr;

  // Re-reading after a failed attempt can make the same automaton state meet
  // the same input position again; its outcome is already known then. Keys
  // are (position << 24 | state) of the steps of failed attempts after their
  // last complete token (from there no token is reached). Without this a text such
  // as a stray quote before many others re-reads the rest once per start.
  std::int64_t readCount_ = 0;
  // Where the steps not yet known to reach a complete token began: their
  // position, the state there and the length of text_ then. The steps
  // themselves are only worked out when the attempt fails.
  bool attemptOpen_ = false;
  std::int64_t attemptIndex_ = 0;
  std::int32_t attemptState_ = 0;
  std::size_t attemptLength_ = 0;
  std::unordered_set<std::uint64_t> failed_;
  std::int64_t failedEnd_ = 0;  // no failed step kept lies past this index
  std::size_t pruneAt_ = 4096;
};
