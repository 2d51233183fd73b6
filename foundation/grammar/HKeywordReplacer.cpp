/*
 * Turns the list's names into scanner words, then copies a text through that scanner, writing the
 * value in place of each word met.
 */
#include "foundation/grammar/HKeywordReplacer.h"

#include "foundation/containers/HNamedStringList.h"
#include "foundation/grammar/HLexerDef.h"
#include "foundation/grammar/HLexerTokenizer.h"
#include "foundation/io/HStringReader.h"
#include "foundation/text/HStringBuilder.h"

HKeywordReplacer::HKeywordReplacer(const HNamedStringList& values) : values_(values) {
  HLexerDef lexer(" \n\t");
  // Every entry adds a word, a nameless one too, so word k is entry k - 1.
  for (int i = 0; i < values.count(); ++i) lexer.addWord(values.at(i)->name.text(), true);
  tokenizer_ = std::make_unique<HLexerTokenizer>(lexer);
  // Blanks, tabs and newlines must arrive as kind 0 tokens; dropped as delimiters, they would be
  // lost from the output.
  tokenizer_->setKeepDelimiters(true);
}

HKeywordReplacer::~HKeywordReplacer() = default;

HString HKeywordReplacer::replace(const char* text) {
  HStringReader reader(text ? text : "");
  tokenizer_->setInput(&reader);
  HStringBuilder out;
  for (HToken token = tokenizer_->nextToken(); !token.isEnd(); token = tokenizer_->nextToken()) {
    if (token.kind > 0) {
      const char* value = values_.objectAt(token.kind - 1);
      if (value) out.write(value);
    } else {
      out.write(token.text.text());
    }
  }
  // The reader lives on this stack frame, so the tokenizer, which outlives the call, must let go
  // of it.
  tokenizer_->setInput(nullptr);
  return out.toString();
}
