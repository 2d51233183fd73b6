/*
 * Serves small reads from one cached window of the source, with cacheStart_ and cachedCount_
 * telling which bytes it holds. A read not wholly inside the window refills it from that read's
 * own offset. Reads at an explicit offset move position_ too.
 */
#include "foundation/io/HBlockReader.h"

#include <algorithm>
#include <cstring>

HBlockReader::HBlockReader(HStream* source, bool owns, int cacheSize)
    : owns_(owns), source_(source), cacheSize_(cacheSize > 0 ? cacheSize : 1) {
  cache_.reset(new unsigned char[static_cast<std::size_t>(cacheSize_)]);
  if (source_) cachedCount_ = std::max(0, source_->readAt(0, cache_.get(), cacheSize_));
}

HBlockReader::~HBlockReader() {
  if (owns_) delete source_;
}

int HBlockReader::size() { return source_ ? source_->size() : 0; }

int HBlockReader::seek(std::int16_t origin, int offset) {
  // Summed in long long, so a large offset is clamped instead of overflowing.
  long long base = origin == kFromPosition ? position_ : origin == kFromEnd ? size() : 0;
  long long end = std::max(0, size());
  position_ = static_cast<int>(std::clamp(base + offset, 0LL, end));
  return position_;
}

int HBlockReader::readAt(int offset, void* buffer, int count) {
  if (!source_ || !buffer || count <= 0 || offset < 0) return 0;
  long long want = static_cast<long long>(offset) + count;
  // With bytes 0 to 99 held, 10 bytes at 90 are a hit; 10 at 95 reload from 95.
  if (offset >= cacheStart_ && want <= static_cast<long long>(cacheStart_) + cachedCount_) {
    std::memcpy(buffer, cache_.get() + (offset - cacheStart_), static_cast<std::size_t>(count));
    position_ = static_cast<int>(want);
    return count;
  }
  // The cache grows to the largest request and keeps that size, so one source read can cover the
  // count.
  if (cacheSize_ < count) {
    cache_.reset(new unsigned char[static_cast<std::size_t>(count)]);
    cacheSize_ = count;
  }
  cacheStart_ = offset;
  // A failed source read must not leave stale bytes counted as cached.
  cachedCount_ = std::clamp(source_->readAt(offset, cache_.get(), cacheSize_), 0, cacheSize_);
  int n = std::min(count, cachedCount_);
  std::memcpy(buffer, cache_.get(), static_cast<std::size_t>(n));
  // offset + n cannot pass INT_MAX: the source placed its position there.
  position_ = offset + n;
  return n;
}
