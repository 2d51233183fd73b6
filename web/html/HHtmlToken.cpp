/*
 * Keeps a tag's reference count in step with the tokens that hold it. Copying adds a reference;
 * assignment, reset, adoption and destruction release the one held before.
 */
#include "web/html/HHtmlToken.h"

#include <cstring>

#include "foundation/text/HTextSink.h"
#include "web/html/HHtmlTag.h"

HHtmlToken::HHtmlToken(const HHtmlToken& other)
    : character_(other.character_), tag_(other.tag_), position_(other.position_), text_(other.text_) {
  if (tag_) tag_->addRef();
}

HHtmlToken& HHtmlToken::operator=(const HHtmlToken& other) {
  // The new tag is held before the old one goes: they may be the same.
  if (other.tag_) other.tag_->addRef();
  if (tag_) tag_->release();
  tag_ = other.tag_;
  character_ = other.character_;
  position_ = other.position_;
  text_ = other.text_;
  return *this;
}

HHtmlToken::~HHtmlToken() {
  if (tag_) tag_->release();
}

void HHtmlToken::reset(int position) {
  if (tag_) tag_->release();
  tag_ = nullptr;
  character_ = '\0';
  position_ = position;
  text_ = HString();
}

bool HHtmlToken::isTag(const char* name) const { return tag_ && std::strcmp(tag_->name(), name) == 0; }

// No addRef here: the caller's reference becomes the token's, so the caller must not release it
// afterwards.
void HHtmlToken::adoptTag(HHtmlTag* tag) {
  if (tag_) tag_->release();
  tag_ = tag;
}

void HHtmlToken::writeTo(HTextSink& sink) const {
  if (text_.text()) sink.write(text_.text());
}
