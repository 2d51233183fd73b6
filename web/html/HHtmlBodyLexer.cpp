/*
 * Filters the base lexer's tokens by a small state machine: BODY and /BODY move it from any state,
 * while the pairs in kHiding open only from inside the body. A SCRIPT before BODY therefore
 * changes no state and is returned like other tags.
 */
#include "web/html/HHtmlBodyLexer.h"

#include "web/html/HHtmlToken.h"

namespace {
struct Switch {
  const char* open;
  const char* close;
  int state;
};
constexpr Switch kHiding[] = {{"SCRIPT", "/SCRIPT", HHtmlBodyLexer::kInScript},
                              {"STYLE", "/STYLE", HHtmlBodyLexer::kInStyle},
                              {"SELECT", "/SELECT", HHtmlBodyLexer::kInSelect}};
}  // namespace

void HHtmlBodyLexer::rewind() {
  HHtmlLexer::rewind();
  state_ = kBeforeBody;
}

void HHtmlBodyLexer::nextToken(HHtmlToken& token) {
  for (;;) {
    HHtmlLexer::nextToken(token);
    if (token.isEnd()) return;
    if (!token.isTag()) {
      if (state_ == kInBody || allTokens_) return;
      continue;
    }
    if (token.isTag("BODY")) {
      state_ = kInBody;
      return;
    }
    if (token.isTag("/BODY")) {
      state_ = kAfterBody;
      return;
    }
    bool switched = false;
    for (const Switch& s : kHiding) {
      if (state_ == kInBody && token.isTag(s.open)) {
        state_ = s.state;
        switched = true;
      } else if (state_ == s.state && token.isTag(s.close)) {
        state_ = kInBody;
        switched = true;
      }
      if (switched) break;
    }
    // The state moves even when allTokens_ is set, so clearing the flag midway resumes the right
    // hiding.
    if (!switched || allTokens_) return;
  }
}
