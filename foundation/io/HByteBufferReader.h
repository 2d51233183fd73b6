#pragma once

#include "foundation/io/HCharReader.h"

class HByteBuffer;

// Reads the bytes of a byte buffer that it does not own: the buffer must
// outlive the reader. The copy process runs each block through its byte
// filter with one.
class HByteBufferReader : public HCharReader {
 public:
  explicit HByteBufferReader(const HByteBuffer& buffer);

  int sourceLength() const override;
  char charAt() const override;
  const char* sourceBytes() const override;

 private:
  const HByteBuffer& buffer() const;
};
