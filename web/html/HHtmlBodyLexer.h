#pragma once

#include "web/html/HHtmlLexer.h"

// The lexer as the body's readers want it: the text outside BODY and inside
// SCRIPT, STYLE and SELECT is hidden, and the six tags that open and close
// those three are not delivered. Every other tag is, wherever it stands.
class HHtmlBodyLexer : public HHtmlLexer {
 public:
  static constexpr int kBeforeBody = 0;
  static constexpr int kInBody = 1;
  static constexpr int kInScript = 2;
  static constexpr int kInStyle = 3;
  static constexpr int kInSelect = 4;
  static constexpr int kAfterBody = 5;

  explicit HHtmlBodyLexer(HCharStream* source) : HHtmlLexer(source) {}

  int state() const { return state_; }
  bool allTokens() const { return allTokens_; }
  // Set, everything that the state would hide is delivered too.
  void setAllTokens(bool all) { allTokens_ = all; }

  void rewind() override;
  void nextToken(HHtmlToken& token) override;

 private:
  int state_ = kBeforeBody;
  bool allTokens_ = false;
};
