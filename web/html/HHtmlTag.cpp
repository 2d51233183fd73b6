/*
 * Holds tags with their attributes and recycles both through a pool, so that reading a page needs
 * few allocations. A tag leaves makeTag() with one reference, and the release() that drops the
 * last one sends it back through recycle(). The pool counts the tags in use as well as its owner's
 * hold, so it can outlive close() until the last tag returns.
 */
#include "web/html/HHtmlTag.h"

#include <cstring>

#include "foundation/text/HTextSink.h"
#include "foundation/text/charClasses.h"

namespace {
constexpr char kQuote = '"';
}

namespace {
void upperCase(std::string& s) {
  for (char& c : s) c = toUpperAscii(c);
}
}  // namespace

HHtmlAttribute::HHtmlAttribute(const char* name, const char* value) { assign(name, value); }

void HHtmlAttribute::assign(const char* name, const char* value) {
  name_.assign(name ? name : "");
  // Names are stored in capitals and later compared exactly, so lookups must ask in capitals:
  // "HREF", not "href".
  upperCase(name_);
  setValue(value);
}

void HHtmlAttribute::setValue(const char* value) {
  value_.clear();
  hasValue_ = value != nullptr;
  quoted_ = false;
  if (!value) return;
  std::size_t begin = 0;
  std::size_t end = std::strlen(value);
  if (end > 0 && value[0] == kQuote) {
    begin = 1;
    quoted_ = true;
  }
  // Testing against begin keeps a lone quote from being counted as both the opening and the
  // closing one; it yields an empty quoted value.
  if (end > begin && value[end - 1] == kQuote) {
    --end;
    quoted_ = true;
  }
  value_.assign(value + begin, end - begin);
}

HHtmlTag::HHtmlTag(const char* name, bool upper) { setName(name, upper); }

HHtmlTag::~HHtmlTag() = default;

void HHtmlTag::setName(const char* name, bool upper) {
  name_.assign(name ? name : "");
  if (upper) upperCase(name_);
}

void HHtmlTag::release() {
  if (--refCount_ > 0) return;
  // A pooled tag must go back through its pool even if that pool is closed, because the pool
  // counts it as in use.
  if (pool_) {
    pool_->recycle(this);
  } else {
    delete this;
  }
}

bool HHtmlTag::isNamed(const char* name) const { return name_ == name; }

const char* HHtmlTag::attribute(const char* name) const {
  for (int i = 0; i < attributes_.count(); ++i) {
    const HHtmlAttribute* a = attributes_[i];
    // With a repeated attribute the first one written wins.
    if (std::strcmp(a->name(), name) == 0) return a->value();
  }
  return nullptr;
}

const char* HHtmlTag::imageReference() const {
  if (isNamed("IMG")) return attribute("SRC");
  if (isNamed("TD") || isNamed("BODY")) return attribute("BACKGROUND");
  return nullptr;
}

void HHtmlTag::writeTo(HTextSink& sink) const {
  // Entity tags such as "&nbsp;" are written as they stand, without angle brackets.
  if (name_[0] == '&') {
    sink.printf("%s", name_.c_str());
    return;
  }
  sink.printf("<%s", name_.c_str());
  for (int i = 0; i < attributes_.count(); ++i) {
    const HHtmlAttribute* a = attributes_[i];
    sink.printf(" %s", a->name());
    // An empty value is written as the bare name, so ALT="" comes out as ALT.
    if (a->value() && a->value()[0] != '\0') {
      const char* quote = a->quoted() ? "\"" : "";
      sink.printf("=%s%s%s", quote, a->value(), quote);
    }
  }
  sink.printf(">");
}

HHtmlTagPool::~HHtmlTagPool() {
  for (HHtmlTag* tag : tags_) delete tag;
  for (HHtmlAttribute* attribute : attributes_) delete attribute;
}

void HHtmlTagPool::dropReference() {
  // May delete the pool itself, so callers must not touch a member afterwards.
  if (--references_ == 0) delete this;
}

void HHtmlTagPool::close() {
  // From now on a returning tag is deleted instead of kept, so the lists emptied below stay empty.
  open_ = false;
  for (HHtmlTag* tag : tags_) delete tag;
  tags_.clear();
  for (HHtmlAttribute* attribute : attributes_) delete attribute;
  attributes_.clear();
  dropReference();
}

HHtmlTag* HHtmlTagPool::makeTag(const char* name, bool upperCase) {
  HHtmlTag* tag;
  if (tags_.empty()) {
    tag = new HHtmlTag(name, upperCase);
  } else {
    tag = tags_.back();
    tags_.pop_back();
    tag->setName(name, upperCase);
    // A recycled tag comes back with a count of 0. Its attributes were already taken away in
    // recycle().
    tag->refCount_ = 1;
  }
  tag->pool_ = this;
  // Matched by the single dropReference() on either path of recycle().
  ++references_;
  return tag;
}

HHtmlAttribute* HHtmlTagPool::makeAttribute(const char* name, const char* value) {
  if (attributes_.empty()) return new HHtmlAttribute(name, value);
  HHtmlAttribute* attribute = attributes_.back();
  attributes_.pop_back();
  attribute->assign(name, value);
  return attribute;
}

void HHtmlTagPool::recycle(HHtmlTag* tag) {
  if (!open_ || tags_.size() >= kMostTags) {
    tag->pool_ = nullptr;
    delete tag;
    dropReference();
    return;
  }
  HPtrArray<HHtmlAttribute>& attributes = tag->attributes_;
  while (attributes.count() > 0) {
    // Removing from the end takes the attribute out of the tag's array, so it can be kept for
    // makeAttribute() or, when the spare list is full, deleted here.
    HHtmlAttribute* attribute = attributes.removeAt(attributes.count() - 1);
    if (attributes_.size() < kMostAttributes) {
      attributes_.push_back(attribute);
    } else {
      delete attribute;
    }
  }
  tags_.push_back(tag);
  dropReference();
}
