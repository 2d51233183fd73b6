/*
 * Reads a byte sequence stored as equally sized blocks as if it were continuous. position_ counts
 * bytes over the whole sequence, and read maps it to a block and an offset.
 */
#include "foundation/io/HEmbeddedBlockStream.h"

#include <cstring>

// Unusable arguments give size 0, so read returns before it divides by blockSize_. The block table
// is not copied and must outlive the stream.
HEmbeddedBlockStream::HEmbeddedBlockStream(const HString& name, const unsigned char* const* blocks, int size,
                                           int blockSize)
    : name_(name), size_(size > 0 && blocks && blockSize > 0 ? size : 0), blockSize_(blockSize), blocks_(blocks) {}

HString& HEmbeddedBlockStream::name(HString& out) { return out = name_; }

int HEmbeddedBlockStream::rewind() {
  position_ = 0;
  return 1;
}

int HEmbeddedBlockStream::read(void* buffer, int count) {
  if (!buffer || count <= 0 || position_ >= size_) return 0;
  // size_ - position_ cannot overflow: both are in 0 ... INT_MAX.
  int n = count < size_ - position_ ? count : size_ - position_;
  unsigned char* out = static_cast<unsigned char*>(buffer);
  int copied = 0;
  while (copied < n) {
    int p = position_ + copied;
    int offset = p % blockSize_;
    // With blocks of 4, reading 6 bytes from position 3 copies chunks of 1, 4 and 1.
    int chunk = blockSize_ - offset;
    if (chunk > n - copied) chunk = n - copied;
    std::memcpy(out + copied, blocks_[p / blockSize_] + offset, static_cast<std::size_t>(chunk));
    copied += chunk;
  }
  position_ += n;
  return n;
}

int HEmbeddedBlockStream::write(const void*, int) { return 0; }

HString& HEmbeddedBlockStream::errorText(HString& out) { return out = HString(); }
