#pragma once

#include <memory>
#include <vector>

#include "foundation/io/HDataStream.h"
#include "foundation/io/HStream.h"

// An in-memory byte store made of fixed-size blocks; both a data stream and a
// random-access stream, so code holding either face reaches the same bytes.
// Byte p lives in block p / blockSize at offset p % blockSize.
class HMemoryStream : public HDataStream, public HStream {
 public:
  // A block size below 1 is taken as 1.
  explicit HMemoryStream(int blockSize, const HString& name = HString());
  HMemoryStream(const HMemoryStream&) = delete;
  HMemoryStream& operator=(const HMemoryStream&) = delete;

  // Both faces.
  int size() override { return size_; }
  int read(void* buffer, int count) override;
  int write(const void* buffer, int count) override;

  // Data stream face.
  HString& name(HString& out) override;
  int rewind() override;
  int close() override { return 1; }
  HString& errorText(HString& out) override;
  int isOpen() override { return 1; }

  // Random-access face. seek clamps the target to 0 ... size, so a write can
  // never leave a gap.
  int position() override { return position_; }
  int seek(std::int16_t origin, int offset) override;

  int blockSize() const { return blockSize_; }
  int contentSize() const { return size_; }
  // Drops every block; position and size become 0.
  void clear();
  // Position 0, before a stored value is read back.
  void rewindData() { position_ = 0; }
  // Same bytes, whatever the block sizes. Neither stream's position moves.
  bool equals(const HMemoryStream& other) const;
  // Copies up to count bytes from offset without moving the position;
  // returns the bytes copied. Lets const holders read the contents.
  int copyOut(int offset, void* buffer, int count) const;
  // Writes every byte of the source at this stream's position, in pieces of
  // pieceSize (at least 1); the source's position does not move. True when
  // all of it was written.
  bool appendContentsOf(const HMemoryStream& source, int pieceSize);

 private:
  HString name_;
  int blockSize_;
  int position_ = 0;
  int size_ = 0;
  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
};
