#pragma once

#include "foundation/io/HDataStream.h"

// A read-only data stream over blocks stored in the program's data: block i
// holds bytes i * blockSize up to (i + 1) * blockSize - 1. Several table
// entries may point at one block (all-zero blocks share one). The table and
// the blocks are not owned; they normally live for the whole program.
class HEmbeddedBlockStream : public HDataStream {
 public:
  HEmbeddedBlockStream(const HString& name, const unsigned char* const* blocks, int size, int blockSize);

  HString& name(HString& out) override;
  int rewind() override;
  int read(void* buffer, int count) override;
  int write(const void* buffer, int count) override;
  int close() override { return 1; }
  int size() override { return size_; }
  HString& errorText(HString& out) override;
  int isOpen() override { return 1; }

 private:
  HString name_;
  int size_;
  int blockSize_;
  int position_ = 0;
  const unsigned char* const* blocks_;
};
