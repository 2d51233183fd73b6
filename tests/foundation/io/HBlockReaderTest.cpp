/*
 * Checks the block reader, which serves reads from a cached stretch of its source and refuses
 * writes. CountingStream records how often and where the source is read, so the tests can tell a
 * cache hit from a refill. fill() gives the source bytes that depend on their offset, so a byte
 * read back shows where it came from.
 */
#include "foundation/io/HBlockReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/io/HMemoryStream.h"

namespace {
// Counts the source reads a reader makes.
class CountingStream : public HMemoryStream {
 public:
  CountingStream() : HMemoryStream(1000) {}
  int readAt(int offset, void* buffer, int count) override {
    ++reads;
    lastOffset = offset;
    return HMemoryStream::readAt(offset, buffer, count);
  }
  int reads = 0;
  int lastOffset = -1;
};

// The period 251 is no divisor of a block size: byte 4096 is 80, not 0, so data taken one block
// too early or too late is noticed.
void fill(HStream& stream, int n) {
  for (int i = 0; i < n; ++i) {
    unsigned char byte = static_cast<unsigned char>(i % 251);
    stream.write(&byte, 1);
  }
}
}  // namespace

TEST(HBlockReader, ReadsComeFromTheCache) {
  CountingStream source;
  fill(source, 10000);
  HBlockReader reader(&source, false, 4096);
  // The constructor has already made the first source read, which covers offsets 0 to 4095.
  EXPECT_EQ(source.reads, 1);
  EXPECT_EQ(reader.position(), 0);
  unsigned char buffer[10];
  for (int offset : {0, 10, 20}) {
    EXPECT_EQ(reader.readAt(offset, buffer, 10), 10);
    EXPECT_EQ(buffer[0], offset % 251);
  }
  EXPECT_EQ(source.reads, 1) << "three reads from one source read";
  EXPECT_EQ(reader.position(), 30);
  EXPECT_EQ(reader.read(buffer, 10), 10);
  EXPECT_EQ(buffer[0], 30);
  EXPECT_EQ(source.reads, 1);

  // Offset 5000 lies outside the cached 0 to 4095. The refill then holds 5000 to 9095, so the read
  // at 9086 below still needs no source read.
  EXPECT_EQ(reader.readAt(5000, buffer, 10), 10);
  EXPECT_EQ(source.reads, 2);
  EXPECT_EQ(source.lastOffset, 5000) << "refilled from the offset asked for";
  EXPECT_EQ(buffer[0], 5000 % 251);
  EXPECT_EQ(reader.readAt(5000 + 4086, buffer, 10), 10);
  EXPECT_EQ(source.reads, 2) << "the last bytes of the refilled cache";
  EXPECT_EQ(reader.readAt(4090, buffer, 10), 10) << "straddles the old cache end";
  EXPECT_EQ(buffer[9], 4099 % 251);
}

TEST(HBlockReader, LargeReadsAndTheEnd) {
  CountingStream source;
  fill(source, 10000);
  HBlockReader reader(&source, false, 16);
  std::vector<unsigned char> big(6000);
  EXPECT_EQ(reader.readAt(100, big.data(), 6000), 6000) << "the cache grows to the request";
  EXPECT_EQ(big[5999], (100 + 5999) % 251);
  // Of the 6000 bytes asked for, only 9990 to 9999 exist, and the position stops at the end.
  EXPECT_EQ(reader.readAt(9990, big.data(), 6000), 10);
  EXPECT_EQ(reader.position(), 10000);
  EXPECT_EQ(reader.readAt(10000, big.data(), 10), 0);
  EXPECT_EQ(reader.readAt(-1, big.data(), 10), 0);
  EXPECT_EQ(reader.readAt(0x7FFFFFF0, big.data(), 100), 0) << "no wrap near the 32-bit end";
}

TEST(HBlockReader, SeekClampsAndWritesNothing) {
  HMemoryStream* source = new HMemoryStream(64);
  fill(*source, 100);
  HBlockReader reader(source, true, 32);  // deletes the source; ASan checks it
  EXPECT_EQ(reader.size(), 100);
  EXPECT_EQ(reader.seek(HStream::kFromEnd, 10), 100);
  EXPECT_EQ(reader.seek(HStream::kFromPosition, -200), 0);
  EXPECT_EQ(reader.seek(HStream::kFromStart, 40), 40);
  // 40 + 0x7FFFFFFF does not fit into 32 bits. The result must be clamped to the size, not wrapped
  // to a negative position.
  EXPECT_EQ(reader.seek(HStream::kFromPosition, 0x7FFFFFFF), 100);
  unsigned char byte = 7;
  EXPECT_EQ(reader.write(&byte, 1), 0);
  EXPECT_EQ(reader.writeAt(0, &byte, 1), 0);
  EXPECT_EQ(source->size(), 100);
  reader.seek(HStream::kFromStart, 40);
  EXPECT_EQ(reader.read(&byte, 1), 1);
  EXPECT_EQ(byte, 40);
}

TEST(HBlockReader, EmptyOrMissingSource) {
  HMemoryStream empty(8);
  // A block size of 0 and, below, a null source are accepted: reads give 0 bytes.
  HBlockReader reader(&empty, false, 0);
  unsigned char buffer[4];
  EXPECT_EQ(reader.read(buffer, 4), 0);
  EXPECT_EQ(reader.size(), 0);
  HBlockReader none(nullptr, false, 16);
  EXPECT_EQ(none.read(buffer, 4), 0);
  EXPECT_EQ(none.size(), 0);
  EXPECT_FALSE(none.isUsable());
}
