#pragma once

#include "foundation/io/HEmbeddedBlockStream.h"
#include "foundation/time/HDateTime.h"

// A file the setup program carries inside its image: the bytes as a table of
// 4096-byte blocks and the local date-time the installed copy is to bear.
// The blocks are constant program data and are never freed or written.
class HEmbeddedFile : public HEmbeddedBlockStream {
 public:
  static constexpr int kBlockSize = 4096;

  HEmbeddedFile(const char* name, const unsigned char* const* blocks, int size, int blockSize,
                const HDateTime& storedDateTime);

  // The copy gives it to the installed file as its creation, access and
  // write time.
  const HDateTime& storedDateTime() const { return storedDateTime_; }

 private:
  HDateTime storedDateTime_;
};
