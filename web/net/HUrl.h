#pragma once

#include "foundation/text/HString.h"

class HByteBuffer;

// A URL of the document model: a lower-case scheme and the rest after the
// scheme's separator. Equal when both parts are byte for byte equal.
class HUrl {
 public:
  static constexpr int kOtherScheme = 0;
  static constexpr int kFileScheme = 1;
  static constexpr int kHttpScheme = 2;

  HUrl() = default;
  explicit HUrl(const char* text);
  HUrl(const char* scheme, const char* rest);
  HUrl(const HUrl& other) = default;
  HUrl& operator=(const HUrl& other) = default;
  virtual ~HUrl();

  // Reads text into the two buffers, each ended by a NUL: everything before
  // the first ':' is the scheme (lower-cased), at most two slashes after it
  // are dropped, the rest is the rest. Without a ':' the whole text is the
  // rest. For "http" and "file" every backslash of the rest becomes '/'.
  static void parse(const char* text, HByteBuffer& scheme, HByteBuffer& rest);

  // "scheme://rest"; "://" for an empty URL.
  HString& toString(HString& out) const;
  // Turns this URL into the one that the reference names when it is read in
  // a page at this URL.
  void resolve(const char* reference);
  int kind() const;
  bool equals(const HUrl& other) const { return scheme_.equals(other.scheme_) && rest_.equals(other.rest_); }
  bool operator==(const HUrl& other) const { return equals(other); }

  const HString& scheme() const { return scheme_; }
  const HString& rest() const { return rest_; }

 private:
  void assignParsed(const char* text);

  HString scheme_;
  HString rest_;
};
