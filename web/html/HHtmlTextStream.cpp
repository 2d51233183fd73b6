/*
 * Reduces a token stream to the characters between the BODY tags. nextChar pulls tokens from the
 * lexer, lets BODY tags switch the state, and counts and returns characters only while inside the
 * body. Without a lexer it behaves as an empty stream.
 */
#include "web/html/HHtmlTextStream.h"

#include "foundation/text/heapStrings.h"
#include "web/html/HHtmlFileLexer.h"
#include "web/html/HHtmlTag.h"
#include "web/html/HHtmlToken.h"

int HHtmlTextStream::tell() const { return lexer_ ? lexer_->tell() : 0; }

bool HHtmlTextStream::seek(int position) { return lexer_ && lexer_->seek(position); }

void HHtmlTextStream::rewind() {
  count_ = 0;
  state_ = kBeforeBody;
  if (lexer_) lexer_->rewind();
}

char HHtmlTextStream::nextChar() {
  if (!lexer_) return '\0';
  HHtmlToken token;
  for (;;) {
    lexer_->nextToken(token);
    if (token.isEnd()) return '\0';
    if (token.isTag()) {
      if (startsWith(token.tag()->name(), "BODY")) {
        state_ = kInBody;
      } else if (startsWith(token.tag()->name(), "/BODY")) {
        state_ = kAfterBody;
      }
      continue;
    }
    if (state_ == kInBody) {
      ++count_;
      return token.character();
    }
  }
}

HHtmlFileTextStream::HHtmlFileTextStream(const char* path)
    : HHtmlTextStream(nullptr), fileLexer_(std::make_unique<HHtmlFileLexer>(path)) {
  // The base is constructed before fileLexer_, so it starts with null and gets the lexer here.
  setLexer(fileLexer_.get());
}

HHtmlFileTextStream::~HHtmlFileTextStream() = default;
