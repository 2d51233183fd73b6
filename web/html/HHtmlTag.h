#pragma once

#include <string>

#include "foundation/containers/HPtrArray.h"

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
  // Deletes the tag when the last reference goes.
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
  ~HHtmlTag();

  int refCount_ = 1;
  std::string name_;
  HPtrArray<HHtmlAttribute> attributes_{HPtrArrayBase::kOwning, 10, 10};
};
