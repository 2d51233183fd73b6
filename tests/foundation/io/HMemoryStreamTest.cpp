/*
 * Covers the in-memory stream, which keeps its bytes in blocks but must behave as one run of bytes
 * whatever the block size. Reading, writing and seeking share one position. Seeking clamps to the
 * range from 0 to the size, whereas readAt and writeAt transfer nothing when the offset lies
 * outside. Contents are checked by reading back or by building an HString, which copies the whole
 * stream.
 */
#include "foundation/io/HMemoryStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/HString.h"

namespace {
std::vector<unsigned char> pattern(int n) {
  std::vector<unsigned char> bytes(static_cast<std::size_t>(n));
  // 7 is odd, so the values repeat only after 256 bytes; in shorter data every byte is different
  // and a misplaced block shows up.
  for (int i = 0; i < n; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i * 7 + 3);
  return bytes;
}
}  // namespace

TEST(HMemoryStream, WriteSeekAndClamp) {
  HMemoryStream stream(4096, "memory");
  std::vector<unsigned char> data = pattern(4096);
  EXPECT_EQ(stream.write(data.data(), 4096), 4096);
  EXPECT_EQ(stream.size(), 4096);
  EXPECT_EQ(stream.position(), 4096);
  EXPECT_EQ(stream.seek(HStream::kFromEnd, 10), 4096);
  // 4096 - 5000 is negative and clamps to 0.
  EXPECT_EQ(stream.seek(HStream::kFromPosition, -5000), 0);
  EXPECT_EQ(stream.seek(HStream::kFromStart, 100), 100);
  EXPECT_EQ(stream.seek(HStream::kFromPosition, 0x7FFFFFFF), 4096) << "no wrap past 32 bits";
  // Written as a subtraction because the smallest int has no literal of its own.
  EXPECT_EQ(stream.seek(HStream::kFromEnd, -0x7FFFFFFF - 1), 0);
  EXPECT_EQ(stream.seek(9, 7), 7) << "unknown origins count from the start";

  HString name;
  EXPECT_TRUE(stream.name(name).equals("memory"));
  HString error("x");
  EXPECT_EQ(stream.errorText(error).text(), nullptr);
  EXPECT_EQ(stream.isOpen(), 1);
  EXPECT_EQ(stream.close(), 1);
}

TEST(HMemoryStream, ReadsAndWritesAcrossBlocks) {
  // Small blocks make every transfer cross boundaries.
  for (int blockSize : {1, 3, 16, 100}) {
    HMemoryStream stream(blockSize);
    std::vector<unsigned char> data = pattern(250);
    // Written in uneven pieces through the random-access face.
    HStream& random = stream;
    int written = 0;
    // The pieces add up to 250, the length of the pattern.
    for (int piece : {7, 1, 50, 92, 100}) {
      ASSERT_EQ(random.write(data.data() + written, piece), piece);
      written += piece;
    }
    ASSERT_EQ(stream.size(), 250);
    // Read back through the data-stream face, 10 bytes before a boundary.
    HDataStream& sequential = stream;
    EXPECT_EQ(sequential.rewind(), 1);
    // Bytes 90 to 109 cross a boundary for each of the block sizes; with 100 it is the one at
    // offset 100.
    EXPECT_EQ(stream.seek(HStream::kFromStart, 90), 90);
    std::vector<unsigned char> out(20);
    EXPECT_EQ(sequential.read(out.data(), 20), 20);
    EXPECT_EQ(out, std::vector<unsigned char>(data.begin() + 90, data.begin() + 110)) << blockSize;
    EXPECT_EQ(stream.position(), 110);
    // A read near the end returns what is left, then 0.
    stream.seek(HStream::kFromEnd, -5);
    EXPECT_EQ(sequential.read(out.data(), 20), 5);
    EXPECT_EQ(sequential.read(out.data(), 20), 0);
  }
}

TEST(HMemoryStream, OverwriteInsideAndExtend) {
  HMemoryStream stream(4);
  stream.write("abcdefghij", 10);
  stream.seek(HStream::kFromStart, 2);
  EXPECT_EQ(stream.write("XYZ", 3), 3);
  EXPECT_EQ(stream.size(), 10) << "overwriting inside does not grow";
  EXPECT_EQ(stream.writeAt(8, "1234", 4), 4);
  EXPECT_EQ(stream.size(), 12);
  // The first overwrite turns cde into XYZ; the second replaces ij with 12 and adds 34 at the end.
  EXPECT_STREQ(HString(stream).text(), "abXYZfgh1234");
  EXPECT_EQ(stream.writeAt(20, "gap", 3), 0) << "a positioned write never lands at the clamped end";
  EXPECT_EQ(stream.size(), 12);
  char buffer[4];
  EXPECT_EQ(stream.readAt(-1, buffer, 4), 0);
  EXPECT_EQ(stream.readAt(12, buffer, 4), 0);
  EXPECT_EQ(stream.read(buffer, -3), 0);
  EXPECT_EQ(stream.write(nullptr, 3), 0);
  EXPECT_EQ(stream.write("x", 0), 0);
}

TEST(HMemoryStream, ClearAndRewindData) {
  HMemoryStream stream(16);
  stream.write("some bytes", 10);
  stream.rewindData();
  EXPECT_EQ(stream.position(), 0);
  stream.clear();
  EXPECT_EQ(stream.size(), 0);
  EXPECT_EQ(stream.position(), 0);
  char buffer[4];
  EXPECT_EQ(stream.read(buffer, 4), 0);
  EXPECT_EQ(stream.write("ab", 2), 2) << "usable again after clear";
  EXPECT_STREQ(HString(stream).text(), "ab");
}

TEST(HMemoryStream, EqualsComparesBytesWhateverTheBlockSize) {
  std::vector<unsigned char> data = pattern(1000);
  HMemoryStream a(4096), b(7), c(7);
  a.write(data.data(), 1000);
  b.write(data.data(), 1000);
  data[999] ^= 1;
  // c differs from b in its last byte only, so a comparison that stops early or skips the partly
  // filled last block would miss it: 1000 = 142 * 7 + 6.
  c.write(data.data(), 1000);
  a.seek(HStream::kFromStart, 3);
  EXPECT_TRUE(a.equals(b));
  EXPECT_TRUE(b.equals(a));
  EXPECT_FALSE(b.equals(c));
  EXPECT_FALSE(c.equals(a));
  EXPECT_EQ(a.position(), 3) << "comparing does not move the streams";
  HMemoryStream shorter(7);
  // Its 999 bytes equal the start of c, so the size alone must decide.
  shorter.write(data.data(), 999);
  EXPECT_FALSE(shorter.equals(c));
  EXPECT_TRUE(HMemoryStream(8).equals(HMemoryStream(3)));
}

TEST(HMemoryStream, NonPositiveBlockSizeStillWorks) {
  HMemoryStream stream(0);
  EXPECT_EQ(stream.blockSize(), 1);
  EXPECT_EQ(stream.write("abc", 3), 3);
  EXPECT_STREQ(HString(stream).text(), "abc");
}

TEST(HString, FromMemoryStream) {
  HMemoryStream empty(16);
  // An empty stream gives a null text, not an empty string.
  EXPECT_EQ(HString(empty).text(), nullptr);

  HMemoryStream stream(3);
  stream.write("ab\0cdefg", 8);
  stream.seek(HStream::kFromStart, 5);
  HString s(stream);
  ASSERT_NE(s.text(), nullptr);
  EXPECT_EQ(std::string(s.text(), 8), std::string("ab\0cdefg", 8)) << "every byte, also past a NUL";
  EXPECT_EQ(s.text()[8], '\0');
  // length() stops at the first NUL, though all 8 bytes were copied and a terminator follows them.
  EXPECT_EQ(s.length(), 2);
  EXPECT_EQ(stream.position(), 5);
}
