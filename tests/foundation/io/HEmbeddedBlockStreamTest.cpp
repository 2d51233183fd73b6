/*
 * Checks reading a byte stream laid over a table of equal-sized blocks held in memory. Each stream
 * gets a name, the table, a total length and a block size, and the length may end part way through
 * the last block. Within a test the order of reads matters, because a read starts where the one
 * before it stopped.
 */
#include "foundation/io/HEmbeddedBlockStream.h"

#include <gtest/gtest.h>

#include <vector>

TEST(HEmbeddedBlockStream, ReadsToTheEndThenZero) {
  std::vector<unsigned char> block(4096, 'p');
  const unsigned char* table[] = {block.data()};
  HEmbeddedBlockStream stream("payload", table, 2999, 4096);
  std::vector<unsigned char> out(4096);
  // The request covers the whole 4096-byte block, but the stream's length is 2999, so the read is
  // cut there.
  EXPECT_EQ(stream.read(out.data(), 4096), 2999);
  EXPECT_EQ(stream.read(out.data(), 4096), 0);
  EXPECT_EQ(stream.rewind(), 1);
  EXPECT_EQ(stream.read(out.data(), 10), 10);
  EXPECT_EQ(stream.size(), 2999);
  EXPECT_EQ(stream.write(out.data(), 10), 0);
  EXPECT_EQ(stream.size(), 2999);
  EXPECT_EQ(stream.close(), 1);
  // Closing does not end the stream's use: it reports success and isOpen() still answers 1.
  EXPECT_EQ(stream.isOpen(), 1);
  HString text("x");
  EXPECT_EQ(stream.errorText(text).text(), nullptr);
  EXPECT_TRUE(stream.name(text).equals("payload"));
}

TEST(HEmbeddedBlockStream, ReadsAcrossBlocksAndSharedBlocks) {
  const int kBlock = 16;
  std::vector<unsigned char> first(kBlock), second(kBlock), zero(kBlock, 0);
  for (int i = 0; i < kBlock; ++i) {
    first[static_cast<std::size_t>(i)] = static_cast<unsigned char>('A' + i);
    second[static_cast<std::size_t>(i)] = static_cast<unsigned char>('a' + i);
  }
  // One zero block stands for blocks 1 and 3.
  const unsigned char* table[] = {first.data(), zero.data(), second.data(), zero.data()};
  // The length is 4 * 16 - 6 = 58, so block 3 gives only 10 of its 16 bytes.
  HEmbeddedBlockStream stream("p", table, 4 * kBlock - 6, kBlock);
  std::vector<unsigned char> out(64, 0xEE);
  EXPECT_EQ(stream.read(out.data(), kBlock - 10), kBlock - 10);
  EXPECT_EQ(stream.read(out.data(), 20), 20) << "10 bytes before a boundary and 10 after";
  EXPECT_EQ(out[0], 'A' + kBlock - 10);
  EXPECT_EQ(out[9], 'A' + kBlock - 1);
  EXPECT_EQ(out[10], 0);
  EXPECT_EQ(out[19], 0);
  // Position 26: the rest of the zero block, block 2, 10 bytes of block 3.
  EXPECT_EQ(stream.read(out.data(), 64), 32);
  EXPECT_EQ(out[5], 0);
  EXPECT_EQ(out[6], 'a');
  EXPECT_EQ(out[6 + kBlock - 1], 'a' + kBlock - 1);
  EXPECT_EQ(out[6 + kBlock], 0);
  EXPECT_EQ(out[32], 0xEE) << "nothing copied past the stream's end";
}

TEST(HEmbeddedBlockStream, DegenerateTablesReadNothing) {
  unsigned char byte = 1;
  const unsigned char* table[] = {&byte};
  HEmbeddedBlockStream noBlockSize("p", table, 1, 0);
  HEmbeddedBlockStream noTable("p", nullptr, 10, 16);
  HEmbeddedBlockStream negative("p", table, -5, 16);
  unsigned char out[4];
  // Each stream has one bad argument: block size 0, no table, or length -5. The size must come out
  // as 0, not as the length passed in.
  for (HEmbeddedBlockStream* stream : {&noBlockSize, &noTable, &negative}) {
    EXPECT_EQ(stream->size(), 0);
    EXPECT_EQ(stream->read(out, 4), 0);
  }
}
