/*
 * Stores bytes in equal blocks, so growing adds blocks and never moves bytes already written.
 * Reading and writing split a range at block borders and advance one shared position_, while
 * copyOut does the same split without touching it. equals and appendContentsOf build on copyOut,
 * which lets them read a const stream. size_ marks the end of the contents; the blocks may hold
 * more room than that.
 */
#include "foundation/io/HMemoryStream.h"

#include <new>

#include <memory>

#include <algorithm>
#include <climits>
#include <cstring>

// The minimum of 1 keeps the divisions by blockSize_ valid.
HMemoryStream::HMemoryStream(int blockSize, const HString& name)
    : name_(name), blockSize_(blockSize > 0 ? blockSize : 1) {
  blocks_.reserve(10);
}

int HMemoryStream::copyOut(int offset, void* buffer, int count) const {
  if (!buffer || count <= 0 || offset < 0 || offset >= size_) return 0;
  // Subtracting from size_ avoids the overflow that offset + count could cause.
  int n = count < size_ - offset ? count : size_ - offset;
  unsigned char* out = static_cast<unsigned char*>(buffer);
  int copied = 0;
  while (copied < n) {
    int p = offset + copied;
    int at = p % blockSize_;
    // Each step stops at the block border. With blocks of 4, six bytes from offset 3 are copied as
    // 1, 4 and 1.
    int chunk = std::min(blockSize_ - at, n - copied);
    std::memcpy(out + copied, blocks_[static_cast<std::size_t>(p / blockSize_)].get() + at,
                static_cast<std::size_t>(chunk));
    copied += chunk;
  }
  return n;
}

int HMemoryStream::read(void* buffer, int count) {
  int n = copyOut(position_, buffer, count);
  position_ += n;
  return n;
}

int HMemoryStream::write(const void* buffer, int count) {
  if (!buffer || count <= 0) return 0;
  // The store cannot grow past what a 32-bit position addresses.
  int n = count < INT_MAX - position_ ? count : INT_MAX - position_;
  if (n <= 0) return 0;
  long long end = static_cast<long long>(position_) + n;
  std::size_t needed = static_cast<std::size_t>(end / blockSize_ + 1);
  while (blocks_.size() < needed) blocks_.emplace_back(new unsigned char[static_cast<std::size_t>(blockSize_)]);
  const unsigned char* in = static_cast<const unsigned char*>(buffer);
  int written = 0;
  while (written < n) {
    int p = position_ + written;
    int at = p % blockSize_;
    int chunk = std::min(blockSize_ - at, n - written);
    std::memcpy(blocks_[static_cast<std::size_t>(p / blockSize_)].get() + at, in + written,
                static_cast<std::size_t>(chunk));
    written += chunk;
  }
  position_ += n;
  // Overwriting inside the contents leaves the size alone; only a write that ends beyond it grows
  // it.
  if (position_ > size_) size_ = position_;
  return n;
}

HString& HMemoryStream::name(HString& out) { return out = name_; }

int HMemoryStream::rewind() {
  position_ = 0;
  return 1;
}

HString& HMemoryStream::errorText(HString& out) { return out = HString(); }

int HMemoryStream::seek(std::int16_t origin, int offset) {
  // Any other origin counts from the start. The sum is made in 64 bits so that a large offset
  // cannot overflow before the clamp.
  long long base = origin == kFromPosition ? position_ : origin == kFromEnd ? size_ : 0;
  long long target = std::clamp(base + offset, 0LL, static_cast<long long>(size_));
  position_ = static_cast<int>(target);
  return position_;
}

void HMemoryStream::clear() {
  blocks_.clear();
  position_ = 0;
  size_ = 0;
}

bool HMemoryStream::equals(const HMemoryStream& other) const {
  if (size_ != other.size_) return false;
  std::unique_ptr<unsigned char[]> mine(new unsigned char[static_cast<std::size_t>(blockSize_)]);
  std::unique_ptr<unsigned char[]> theirs(new unsigned char[static_cast<std::size_t>(blockSize_)]);
  for (int offset = 0; offset < size_; offset += blockSize_) {
    int n = copyOut(offset, mine.get(), blockSize_);
    if (other.copyOut(offset, theirs.get(), blockSize_) != n) return false;
    if (std::memcmp(mine.get(), theirs.get(), static_cast<std::size_t>(n)) != 0) return false;
    // The short last piece ends the loop before offset could step beyond size_ and overflow with
    // large blocks.
    if (n < blockSize_) break;
  }
  return true;
}

bool HMemoryStream::appendContentsOf(const HMemoryStream& source, int pieceSize) {
  if (pieceSize <= 0) pieceSize = 1;
  std::unique_ptr<unsigned char[]> piece(new (std::nothrow) unsigned char[static_cast<std::size_t>(pieceSize)]);
  if (!piece) return false;
  for (int offset = 0; offset < source.contentSize();) {
    int n = source.copyOut(offset, piece.get(), pieceSize);
    // write takes fewer bytes only near the 32-bit limit; pieces already written stay in place
    // when this returns false.
    if (n <= 0 || write(piece.get(), n) != n) return false;
    offset += n;
  }
  return true;
}
