#pragma once

#include "foundation/text/HString.h"

class HHtmlTag;
class HTextSink;

// One piece of a page: a text character (entities decoded), or a tag, or
// the end of the stream (no tag and the character 0). Copies share the tag.
class HHtmlToken {
 public:
  HHtmlToken() = default;
  HHtmlToken(const HHtmlToken& other);
  HHtmlToken& operator=(const HHtmlToken& other);
  ~HHtmlToken();

  // Back to an end token at the position, with an empty text.
  void reset(int position);

  bool isEnd() const { return tag_ == nullptr && character_ == '\0'; }
  bool isTag() const { return tag_ != nullptr; }
  // A tag token of exactly this name.
  bool isTag(const char* name) const;

  char character() const { return character_; }
  void setCharacter(char c) { character_ = c; }
  HHtmlTag* tag() const { return tag_; }
  // Takes over the caller's reference.
  void adoptTag(HHtmlTag* tag);
  int position() const { return position_; }
  void setPosition(int position) { position_ = position; }
  const HString& text() const { return text_; }
  void setText(const HString& text) { text_ = text; }

  int length() const { return text_.length(); }
  // The text as it stood in the page.
  void writeTo(HTextSink& sink) const;

 private:
  char character_ = '\0';
  HHtmlTag* tag_ = nullptr;
  int position_ = 0;
  HString text_;
};
