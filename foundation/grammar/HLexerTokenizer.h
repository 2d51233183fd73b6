#pragma once

#include <memory>

#include "foundation/grammar/HGrammarTokenizer.h"

class HLexerDef;

// A tokenizer over a lexer definition: kinds 1, 2, ... for its token
// alternatives, 0 for delimiters (delivered only when kept) and the end,
// -1 for text that matches no token. The definition may be destroyed once
// the tokenizer is built.
class HLexerTokenizer : public HGrammarTokenizer {
 public:
  explicit HLexerTokenizer(HLexerDef& definition);
  // Copies the automaton and the kinds, not the reader.
  HLexerTokenizer(const HLexerTokenizer& other);

  std::int32_t kindBase() const { return kindBase_; }
  std::int32_t kindCount() const { return kindCount_; }
  bool keepDelimiters() const { return keepDelimiters_ != 0; }
  void setKeepDelimiters(bool keep) { keepDelimiters_ = keep ? 1 : 0; }

  HToken nextToken() override;
  bool nextView(HTokenView& view) override;

 protected:
  // Delimiters and tokens of no known kind, unless delimiters are kept.
  bool dropsKind(std::int32_t kind) const override {
    return !keepDelimiters_ && kind != 0 && !(kind > kindBase_ && kind < kindBase_ + kindCount_);
  }

 private:
  std::int32_t kindBase_ = 0;
  std::int32_t kindCount_ = 0;
  std::int32_t keepDelimiters_ = 0;
};

// Splits one token kind further into words: a token of that kind whose whole
// text is word k (from 1) gets the kind plus k.
class HKeywordLexerTokenizer : public HLexerTokenizer {
 public:
  // words ends with a null entry.
  HKeywordLexerTokenizer(HLexerDef& definition, const char* const* words, bool caseSensitive);

  std::int32_t keywordKind() const { return keywordKind_; }
  HToken nextToken() override;
  bool nextView(HTokenView& view) override;

 private:
  std::unique_ptr<HLexerTokenizer> keywords_;
  HToken viewToken_;
  std::int32_t keywordKind_ = 0;
};
