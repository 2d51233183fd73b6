#pragma once

#include "foundation/grammar/HGrammarTokenizer.h"

// Cuts a character stream into words separated by runs of delimiter
// characters (the web client splits its status line on blank, LF and tab).
class HWordTokenizer : public HGrammarTokenizer {
 public:
  // The reader is not owned.
  HWordTokenizer(HCharStream* reader, const char* delimiters);

  // The next word, passing over delimiter runs; at the end of the input the
  // word's text is null.
  HToken& nextWord(HToken& word);
};
