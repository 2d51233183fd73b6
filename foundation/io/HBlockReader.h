#pragma once

#include <cstdint>
#include <memory>

#include "foundation/io/HStream.h"

// A read-through cache in front of another random-access stream, for code
// that reads in small pieces. It never writes.
class HBlockReader : public HStream {
 public:
  // Fills the cache from offset 0; position 0. A cache size below 1 is
  // taken as 1.
  HBlockReader(HStream* source, bool owns, int cacheSize);
  ~HBlockReader() override;
  HBlockReader(const HBlockReader&) = delete;
  HBlockReader& operator=(const HBlockReader&) = delete;

  int size() override;
  int position() override { return position_; }
  // Clamps the target to 0 ... size.
  int seek(std::int16_t origin, int offset) override;
  int read(void* buffer, int count) override { return readAt(position_, buffer, count); }
  int write(const void* buffer, int count) override { return writeAt(position_, buffer, count); }
  int readAt(int offset, void* buffer, int count) override;
  int writeAt(int, const void*, int) override { return 0; }
  bool isUsable() override { return source_ && source_->isUsable(); }

 private:
  bool owns_;
  HStream* source_;
  std::unique_ptr<unsigned char[]> cache_;
  int cacheSize_;
  int cacheStart_ = 0;
  int cachedCount_ = 0;
  int position_ = 0;
};
