#include "foundation/text/HString.h"

#include <cstring>
#include <limits>
#include <new>

#include "foundation/containers/HByteBuffer.h"
#include "foundation/containers/comparators.h"

// One heap allocation: the count, then the characters and their NUL.
struct HString::Block {
  std::int16_t count;
};

namespace {
constexpr std::int16_t kMaxShares = std::numeric_limits<std::int16_t>::max();
}

// All null strings share this block. Its count is never touched, which keeps
// it free of races even though counts are not atomic.
HString::Block* HString::nullBlock() {
  static Block block = {0};
  return &block;
}

char* HString::charactersOf(Block* block) { return reinterpret_cast<char*>(block + 1); }

HString::Block* HString::allocate(int length) {
  void* raw = ::operator new(sizeof(Block) + static_cast<std::size_t>(length) + 1);
  Block* block = static_cast<Block*>(raw);
  block->count = 1;
  charactersOf(block)[length] = '\0';
  return block;
}

void HString::adoptCopy(const char* s, int n) {
  block_ = allocate(n);
  text_ = charactersOf(block_);
  if (s && n > 0) std::memcpy(text_, s, static_cast<std::size_t>(n));
}

void HString::release() {
  if (block_ == nullBlock()) return;
  if (--block_->count <= 0) ::operator delete(block_);
}

HString::HString() : block_(nullBlock()), text_(nullptr) {}

HString::HString(const char* s) : HString() {
  if (s) adoptCopy(s, static_cast<int>(std::strlen(s)));
}

HString::HString(const char* s, int n) : HString() {
  if (s) adoptCopy(s, n > 0 ? n : 0);
}

HString::HString(const char* s, int from, int to) : HString() {
  if (!s) return;
  int start = from < 0 ? 0 : from;
  int length = 0;
  // Scanning stops at the NUL, so an end past the text is harmless.
  for (int i = 0; i <= to && s[i] != '\0'; ++i)
    if (i >= start) ++length;
  adoptCopy(s + start, length);
}

HString::HString(const HByteBuffer& buffer) : HString() {
  if (buffer.length() > 0) adoptCopy(buffer.data(), buffer.length());
}

HString::HString(char c, int n) : HString() {
  adoptCopy(nullptr, n > 0 ? n : 0);
  if (n > 0) std::memset(text_, c, static_cast<std::size_t>(n));
}

HString::HString(const HString& other) : block_(other.block_), text_(other.text_) {
  if (block_ == nullBlock()) return;
  if (block_->count < kMaxShares) {
    ++block_->count;
  } else {
    // A 16-bit count must not wrap and free a block still in use: past the
    // limit a copy gets a block of its own.
    adoptCopy(other.text_, static_cast<int>(std::strlen(other.text_)));
  }
}

HString::~HString() { release(); }

HString& HString::assign(const HString& other) {
  if (block_ == other.block_) return *this;
  HString copy(other);  // shares, or copies past the share limit
  release();
  block_ = copy.block_;
  text_ = copy.text_;
  copy.block_ = nullBlock();
  copy.text_ = nullptr;
  return *this;
}

void HString::clear() { assign(HString()); }

HString& HString::append(const HString& other) {
  if (!other.text_) return *this;
  if (!text_) return assign(other);
  int ownLength = length();
  int otherLength = other.length();
  Block* fresh = allocate(ownLength + otherLength);
  char* characters = charactersOf(fresh);
  std::memcpy(characters, text_, static_cast<std::size_t>(ownLength));
  std::memcpy(characters + ownLength, other.text_, static_cast<std::size_t>(otherLength));
  release();
  block_ = fresh;
  text_ = characters;
  return *this;
}

int HString::length() const { return text_ ? static_cast<int>(std::strlen(text_)) : 0; }

bool HString::equals(const HString& other) const {
  if (text_ == other.text_) return true;
  if (!text_ || !other.text_) return false;
  return std::strcmp(text_, other.text_) == 0;
}

bool HString::equals(const char* s) const { return text_ && s && std::strcmp(text_, s) == 0; }

HString HString::padded(int width) const {
  if (width <= 0) return HString();
  HString result(' ', width);
  if (text_) {
    int i = 0;
    while (i < width && text_[i] != '\0') {
      result.text_[i] = text_[i];
      ++i;
    }
  }
  return result;
}

int HString::compare(HString a, HString b) { return compareStrings(a.text_, b.text_); }

void HString::destroy(HString* s, unsigned flags) {
  if (flags & 1u) {
    delete s;
  } else {
    s->~HString();
  }
}

int HString::shareCount() const { return block_ == nullBlock() ? 0 : block_->count; }
