#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/containers/HByteBuffer.h"
#include "foundation/text/HString.h"
#include "web/html/HHtmlTokenStream.h"

class HCharStream;
class HHtmlTag;
class HHtmlTagPool;
class HLexerTokenizer;

// Turns the characters of a page into tokens: text characters one by one
// (entities decoded), tags with their attributes, comments as tags whose
// name begins with "!--", and "&nbsp;" as a tag of that name. Reads its
// source forwards only; rewind starts again from the beginning.
class HHtmlLexer : public HHtmlTokenFilter {
 public:
  // Token kinds of the scanner.
  static constexpr int kDelimiterRun = 0;
  static constexpr int kCommentStart = 1;
  static constexpr int kCommentEnd = 2;
  static constexpr int kTag = 3;
  static constexpr int kNamedEntity = 4;
  static constexpr int kNonBreakingBlank = 5;
  static constexpr int kNumericEntity = 6;
  static constexpr int kUnmatched = -1;

  // The source is not owned and may be null until setSource.
  explicit HHtmlLexer(HCharStream* source);
  ~HHtmlLexer() override;
  HHtmlLexer(const HHtmlLexer&) = delete;
  HHtmlLexer& operator=(const HHtmlLexer&) = delete;

  // Reads that stream from now on, from its beginning.
  void setSource(HCharStream* source);

  int position() const override { return tokenCount_; }
  int tell() const override { return characterPosition_; }
  // Characters still waiting from before the seek are dropped: they belong
  // to the old place.
  bool seek(int position) override;
  void rewind() override;
  int toggleDirection() override { return 0; }
  int direction() const override { return 0; }
  void nextToken(HHtmlToken& token) override;

  // The tag written in text ("<...>"), with a count of 1 for the caller:
  // the first word of its inside names it, the rest are its attributes.
  HHtmlTag* parseTag(const HString& text);

  // A word of a tag's inside: '=', a string in double quotes, or a run of
  // characters other than blank, TAB, LF, CR and '='; at each place the
  // longest of them, white space between them skipped.
  struct Word {
    int begin;
    int length;
  };
  static void splitTagWords(const char* text, int n, std::vector<Word>& words);
  // Blank, TAB, LF and CR: what separates the words of a tag.
  static bool isTagSpace(char c);

  // The byte of a named entity: the first table entry of exactly that name,
  // else the first equal to it in another letter case; 0 when none is.
  static char entityByte(const char* text);
  // The character of "&#n;": n for 1..255; a blank for 0 and for numbers
  // from 256 on, which have no byte of their own.
  static char numericEntityByte(const char* text);

 private:
  const HString& singleCharacter(char c);

  int tokenCount_ = 0;
  int characterPosition_ = 0;
  // Waiting characters, the next one last.
  HByteBuffer pushback_{20, 20};
  std::unique_ptr<HLexerTokenizer> scanner_;
  HHtmlTagPool* pool_;
  std::vector<Word> words_;
  std::vector<const char*> wordTexts_;
  std::string scratch_;
  std::string value_;
  // One-character texts of the character tokens, made on first use: a
  // character token then costs no allocation.
  HString singles_[256];
};
