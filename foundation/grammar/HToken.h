#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/text/HString.h"

// One token or word read from a text: its characters and its kind. A null
// text marks the end of the input. Copies share the text.
class HToken {
 public:
  HToken() = default;
  explicit HToken(const char* text) : text(text) {}
  explicit HToken(std::int32_t kind) : kind(kind) {}
  HToken(std::int32_t kind, const char* text) : text(text), kind(kind) {}
  HToken(std::int32_t kind, HString text) : text(std::move(text)), kind(kind) {}
  HToken(const HToken& other) = default;
  HToken(HToken&& other) noexcept = default;
  HToken& operator=(const HToken& other) { return assign(other); }
  HToken& operator=(HToken&& other) noexcept = default;
  HToken& assign(const HToken& other) {
    text = other.text;
    kind = other.kind;
    return *this;
  }
  bool isEnd() const { return text.text() == nullptr; }

  HString text;
  std::int32_t kind = 0;
};

// A token whose text is a view of bytes someone else holds, for callers
// that only look at it: valid until the tokenizer that gave it reads on. A
// null text marks the end.
struct HTokenView {
  std::int32_t kind = 0;
  const char* text = nullptr;
  int length = 0;
  bool isEnd() const { return text == nullptr; }
};

// A growable array of tokens; an index out of range gives an empty token.
class HTokenArray {
 public:
  // A negative capacity or grow-by means 20.
  explicit HTokenArray(int capacity = 20, int growBy = 20);

  int count() const { return static_cast<int>(tokens_.size()); }
  const HToken* at(int i) const { return i >= 0 && i < count() ? &tokens_[static_cast<std::size_t>(i)] : &empty_; }
  void add(const HToken& token);
  void clear() { tokens_.clear(); }
  int growBy() const { return growBy_; }

 private:
  std::vector<HToken> tokens_;
  int growBy_;  // kept for callers that ask; growth is geometric
  HToken empty_;
};

// A source of tokens with the walk of a character stream: the next token in
// place of the next character. The Earley parser reads through it.
class HTokenStream {
 public:
  virtual ~HTokenStream() = default;
  virtual int position() const = 0;
  virtual int tell() const = 0;
  virtual bool seek(int /*position*/) { return false; }
  virtual void rewind() = 0;
  virtual int toggleDirection() = 0;
  virtual int direction() const = 0;
  virtual int length() const { return 0; }
  virtual HToken nextToken() = 0;

 protected:
  HTokenStream() = default;
  HTokenStream(const HTokenStream&) = default;
  HTokenStream& operator=(const HTokenStream&) = default;
};
