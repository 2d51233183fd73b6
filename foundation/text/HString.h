#pragma once

#include <cstdint>

class HByteBuffer;
class HMemoryStream;

// The library's string value. Copies share one heap block through a 16-bit
// reference count, so passing strings by value costs one increment. The
// characters are 8-bit text in the caller's code page and never interpreted.
//
// A null string (default, or made from a null C string) has a null text; a
// string made from "" has a non-null text of zero characters. Both have
// length 0 and both own a block. Not thread-safe: the count is a plain
// integer, so a block belongs to one thread at a time.
class HString {
 public:
  HString();
  HString(const char* s);  // NOLINT: strings convert from C texts everywhere
  // The first n bytes of s and a NUL; null s gives a null string.
  HString(const char* s, int n);
  // The characters with from <= index <= to, stopping at the first NUL of s.
  HString(const char* s, int from, int to);
  // The buffer's bytes by its length; an empty buffer gives a null string.
  explicit HString(const HByteBuffer& buffer);
  // The whole contents of a memory stream; an empty stream gives a null
  // string. The stream's position does not move.
  // The stream forms are defined beside the streams, in io/valueStreams.cpp.
  explicit HString(const HMemoryStream& stream);
  // n copies of c.
  HString(char c, int n);
  HString(const HString& other);
  // Takes the other's block; the other is left a null string.
  HString(HString&& other) noexcept : block_(other.block_), text_(other.text_) {
    other.block_ = nullBlock();
    other.text_ = nullptr;
  }
  ~HString();

  HString& assign(const HString& other);
  HString& operator=(const HString& other) { return assign(other); }
  HString& operator=(HString&& other) noexcept {
    Block* block = block_;
    char* text = text_;
    block_ = other.block_;
    text_ = other.text_;
    other.block_ = block;
    other.text_ = text;
    return *this;
  }
  void clear();
  HString& append(const HString& other);
  HString& operator+=(const HString& other) { return append(other); }

  // Valid while this value lives and is not assigned.
  const char* text() const { return text_; }
  int length() const;

  bool equals(const HString& other) const;
  // A null string equals nothing, not even a null s.
  bool equals(const char* s) const;
  // Comparison with a null-pointer constant: callers pass 0.
  bool isEmpty(int nullConstant = 0) const { return text_ == nullptr && nullConstant == 0; }
  bool notEmpty(int nullConstant = 0) const { return !isEmpty(nullConstant); }

  // Exactly width characters: the text cut or filled with blanks.
  HString padded(int width) const;

  // strcmp order of two strings; a null text counts as "".
  static int compare(HString a, HString b);

  // Deleting destructor of strings held by pointer (pointer arrays of strings).
  static void destroy(HString* s, unsigned flags);

  // Number of values sharing this value's block; the null string's shared
  // block reports 0.
  int shareCount() const;

 private:
  struct Block;
  static Block* nullBlock();
  static char* charactersOf(Block* block);
  static Block* allocate(int length);
  void adoptCopy(const char* s, int n);
  void release();

  Block* block_;
  char* text_;
};
