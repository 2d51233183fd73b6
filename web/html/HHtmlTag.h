#pragma once

#include <string>
#include <vector>

#include "foundation/containers/HPtrArray.h"

class HHtmlTagPool;
class HTextSink;

// One attribute of a tag as written: NAME, NAME=value or NAME="value".
class HHtmlAttribute {
 public:
  // Either may be null. The name is upper-cased (ASCII), the value loses
  // its surrounding double quotes.
  HHtmlAttribute(const char* name, const char* value);
  HHtmlAttribute(const HHtmlAttribute&) = delete;
  HHtmlAttribute& operator=(const HHtmlAttribute&) = delete;

  void setValue(const char* value);
  // As if made anew with the name and the value.
  void assign(const char* name, const char* value);

  const char* name() const { return name_.c_str(); }
  const char* value() const { return hasValue_ ? value_.c_str() : nullptr; }
  // Whether the value stood in double quotes, so writing it back restores
  // them.
  bool quoted() const { return quoted_; }

 private:
  // Names and most values are short enough to need no block of their own.
  std::string name_;
  std::string value_;
  bool hasValue_ = false;
  bool quoted_ = false;
};

// A tag, a comment or a non-breaking blank, shared by the tokens that carry
// it through a reference count.
class HHtmlTag {
 public:
  // The count starts at 1, owned by the maker.
  HHtmlTag(const char* name, bool upperCase);
  HHtmlTag(const HHtmlTag&) = delete;
  HHtmlTag& operator=(const HHtmlTag&) = delete;

  void addRef() { ++refCount_; }
  // When the last reference goes the tag is deleted, or goes back to the
  // pool that made it.
  void release();
  int refCount() const { return refCount_; }

  const char* name() const { return name_.c_str(); }
  bool isNamed(const char* name) const;
  HPtrArray<HHtmlAttribute>& attributes() { return attributes_; }
  const HPtrArray<HHtmlAttribute>& attributes() const { return attributes_; }

  // The value of the first attribute of exactly that (upper-case) name;
  // null when there is none.
  const char* attribute(const char* name) const;
  // The picture the tag shows: the SRC of an IMG, the BACKGROUND of a TD
  // or a BODY; null otherwise.
  const char* imageReference() const;
  // The tag as markup again; a name beginning with '&' is written alone.
  void writeTo(HTextSink& sink) const;

 private:
  friend class HHtmlTagPool;
  ~HHtmlTag();
  void setName(const char* name, bool upperCase);

  int refCount_ = 1;
  HHtmlTagPool* pool_ = nullptr;
  std::string name_;
  HPtrArray<HHtmlAttribute> attributes_{HPtrArrayBase::kOwning, 10, 10};
};

// The tags and attributes of one lexer, kept for reuse when their last
// token lets go of them: a page has a tag every few characters, and a block
// each from the heap cost more than the scanning. Tags that outlive the
// lexer keep the pool until the last of them goes.
class HHtmlTagPool {
 public:
  HHtmlTagPool() = default;
  HHtmlTagPool(const HHtmlTagPool&) = delete;
  HHtmlTagPool& operator=(const HHtmlTagPool&) = delete;

  // The lexer is gone: the kept tags are deleted, and the pool with the
  // last tag in use.
  void close();
  // A tag with a count of 1 for the caller.
  HHtmlTag* makeTag(const char* name, bool upperCase);
  HHtmlAttribute* makeAttribute(const char* name, const char* value);
  // From HHtmlTag::release.
  void recycle(HHtmlTag* tag);

 private:
  ~HHtmlTagPool();
  void dropReference();

  static constexpr std::size_t kMostTags = 64;
  static constexpr std::size_t kMostAttributes = 256;

  // The lexer's and one per tag in use.
  int references_ = 1;
  bool open_ = true;
  std::vector<HHtmlTag*> tags_;
  std::vector<HHtmlAttribute*> attributes_;
};
