#include "foundation/grammar/HLexerTokenizer.h"

#include "foundation/grammar/HLexerDef.h"
#include "foundation/io/HStringReader.h"

HLexerTokenizer::HLexerTokenizer(HLexerDef& definition) : HGrammarTokenizer(nullptr) {
  kindCount_ = definition.numberTokenKinds();
  kindBase_ = definition.kindBase();
  buildAutomaton(&definition);
}

HLexerTokenizer::HLexerTokenizer(const HLexerTokenizer& other)
    : HGrammarTokenizer(nullptr),
      kindBase_(other.kindBase_),
      kindCount_(other.kindCount_),
      keepDelimiters_(other.keepDelimiters_) {
  copyAutomaton(other);
}

HToken HLexerTokenizer::nextToken() {
  for (;;) {
    HToken token = HGrammarTokenizer::nextToken();
    if (token.isEnd()) return HToken();
    if (token.kind == 0) {
      token.kind = -1;
      return token;
    }
    if (token.kind > kindBase_ && token.kind < kindBase_ + kindCount_) {
      token.kind -= kindBase_;
      return token;
    }
    // The delimiter alternative, or a token of no known kind.
    if (keepDelimiters_) {
      token.kind = 0;
      return token;
    }
  }
}

// The kinds as nextToken maps them.
bool HLexerTokenizer::nextView(HTokenView& view) {
  for (;;) {
    if (!HGrammarTokenizer::nextView(view)) {
      view = HTokenView();
      return false;
    }
    if (view.kind == 0) {
      view.kind = -1;
      return true;
    }
    if (view.kind > kindBase_ && view.kind < kindBase_ + kindCount_) {
      view.kind -= kindBase_;
      return true;
    }
    if (keepDelimiters_) {
      view.kind = 0;
      return true;
    }
  }
}

HKeywordLexerTokenizer::HKeywordLexerTokenizer(HLexerDef& definition, const char* const* words, bool caseSensitive)
    : HLexerTokenizer(definition) {
  // One past the kinds this tokenizer reports: no token is looked up unless
  // a caller's lexer reports that kind.
  keywordKind_ = kindCount() + 1;
  HLexerDef wordList(" \n\t");
  for (const char* const* word = words; word && *word; ++word) wordList.addWord(*word, caseSensitive);
  keywords_ = std::make_unique<HLexerTokenizer>(wordList);
}

HToken HKeywordLexerTokenizer::nextToken() {
  HToken token = HLexerTokenizer::nextToken();
  if (token.kind == keywordKind_) {
    HStringReader reader(token.text.text());
    keywords_->setInput(&reader);
    HToken word = keywords_->nextToken();
    keywords_->setInput(nullptr);
    if (word.kind != -1 && word.text.length() == token.text.length()) token.kind += word.kind;
  }
  if (token.text.length() == 0) token.kind = 0;
  return token;
}

// The keyword look-up reads the token's own text: the view is of the token.
bool HKeywordLexerTokenizer::nextView(HTokenView& view) {
  viewToken_ = nextToken();
  view = HTokenView{viewToken_.kind, viewToken_.text.text(), viewToken_.text.length()};
  return !view.isEnd();
}
