#pragma once

#include <memory>

#include "foundation/text/HString.h"

class HLexerTokenizer;
class HNamedStringList;

// Expands macros: every occurrence of a name of the list becomes that name's
// value. Names match case-sensitively wherever they start, with no test of
// the characters around them. The list is not owned; names added to it after
// construction are not seen.
class HKeywordReplacer {
 public:
  explicit HKeywordReplacer(const HNamedStringList& values);
  ~HKeywordReplacer();
  HKeywordReplacer(const HKeywordReplacer&) = delete;
  HKeywordReplacer& operator=(const HKeywordReplacer&) = delete;

  HString replace(const char* text);

 private:
  const HNamedStringList& values_;
  std::unique_ptr<HLexerTokenizer> tokenizer_;
};
