/*
 * Pins the binary record form byte by byte and then reads it back, mostly over memory streams and
 * once over a file. A record is a little-endian header word, holding the tag and in bits 16-19 the
 * kind, followed by a four-byte integer, an eight-byte real, or a byte count with its bytes.
 * Writers append records in call order, and a new tag stream over the same memory reads them from
 * the first one. The end of the input, a cut header and a refused count all show up as tag 0.
 */
#include "foundation/serial/HBinaryTagStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/io/HFile.h"
#include "foundation/io/HMemoryStream.h"
#include "tests/support/TempFolder.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

Bytes contents(const HMemoryStream& stream) {
  Bytes bytes(static_cast<std::size_t>(stream.contentSize()));
  stream.copyOut(0, bytes.data(), static_cast<int>(bytes.size()));
  return bytes;
}

void append(Bytes& out, std::initializer_list<std::uint8_t> bytes) { out.insert(out.end(), bytes); }

// Puts the lowest byte first on any host: 0x00152345 becomes 45 23 15 00.
void appendWord(Bytes& out, std::uint32_t word) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
}

void fill(HMemoryStream& stream, const Bytes& bytes) { stream.write(bytes.data(), static_cast<int>(bytes.size())); }
}  // namespace

TEST(HBinaryTagStream, WritesTheFixedLayout) {
  HMemoryStream memory(64);
  HBinaryTagStream tags(&memory);
  tags.writeInt(7, 42);
  tags.writeString(5, "abc");
  tags.writeInt(8, 0);
  tags.writeInt(2, -1);
  tags.writeString(4, nullptr);
  tags.writeReal(11, 2.5);
  const char block[] = {'\x01', '\x00', '\xFF'};
  tags.writeBlock(9, block, 3);
  // A negative count is written as an empty block, a header and a count of 0, so the record still
  // takes eight bytes and what follows stays aligned to record starts.
  tags.writeBlock(9, block, -4);

  Bytes expected;
  append(expected, {0x07, 0x00, 0x00, 0x00, 0x2A, 0x00, 0x00, 0x00});
  append(expected, {0x05, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 'a', 'b', 'c'});
  append(expected, {0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  append(expected, {0x02, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
  append(expected, {0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00});
  // 2.5 is 0x4004000000000000.
  append(expected, {0x0B, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x40});
  append(expected, {0x09, 0x00, 0x03, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0xFF});
  append(expected, {0x09, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00});
  EXPECT_EQ(contents(memory), expected);
}

TEST(HBinaryTagStream, ReadsBackWhatItWrote) {
  HMemoryStream memory(16);
  {
    HBinaryTagStream tags(&memory);
    tags.writeInt(7, -17);
    tags.writeString(5, "text");
    tags.writeString(5, nullptr);
    tags.writeReal(11, -0.125);
    tags.writeBlock(10, "xyz", 3);
    tags.writeBlock(10, "xyz", -1);
  }
  // One record object serves all the reads below, so they also show that each binary read clears
  // what the earlier record left.
  HBinaryTagStream tags(&memory);
  HTagRecord record;
  tags.read(record);
  EXPECT_EQ(record.tag, 7);
  EXPECT_EQ(record.value, -17);
  tags.read(record);
  EXPECT_EQ(record.tag, 5);
  EXPECT_STREQ(record.text, "text");
  // The -17 of the integer record before must not remain here.
  EXPECT_EQ(record.value, 0);
  tags.read(record);
  EXPECT_EQ(record.tag, 5);
  ASSERT_NE(record.text, nullptr) << "a null text reads back empty";
  EXPECT_STREQ(record.text, "");
  tags.read(record);
  EXPECT_EQ(record.tag, 11);
  EXPECT_EQ(record.real, -0.125);
  // The real record holds no text, so the empty text of the record before must be gone.
  EXPECT_EQ(record.text, nullptr);
  tags.read(record);
  EXPECT_EQ(record.tag, 10);
  EXPECT_EQ(record.value, 3);
  ASSERT_NE(record.text, nullptr);
  EXPECT_EQ(std::memcmp(record.text, "xyz", 3), 0);
  EXPECT_EQ(record.text[3], '\0') << "a block used as a text ends within its bytes";
  tags.read(record);
  EXPECT_EQ(record.tag, 10);
  EXPECT_EQ(record.value, 0);
  // An empty block gives a null text, while an empty string record gives "". Callers that use a
  // block's text have to check for null.
  EXPECT_EQ(record.text, nullptr);
  for (int i = 0; i < 2; ++i) {
    tags.read(record);
    EXPECT_EQ(record.tag, 0) << "at the end every read gives tag 0";
  }
}

TEST(HBinaryTagStream, LongTextIsCut) {
  HMemoryStream memory(4096);
  HBinaryTagStream tags(&memory);
  // One character over the limit, so exactly one is dropped and the content is 8 + 1000000 bytes.
  std::string text(HBinaryTagStream::kMaxTextLength + 1, 'q');
  tags.writeString(5, text.c_str());
  EXPECT_EQ(memory.contentSize(), 8 + HBinaryTagStream::kMaxTextLength);
  Bytes head(8);
  memory.copyOut(0, head.data(), 8);
  // The count bytes 40 42 0F 00 are 0x000F4240, or 1000000. The header must hold the cut length
  // and not the length passed in, or a reader would look for a byte that was not written.
  EXPECT_EQ(head, (Bytes{0x05, 0x00, 0x01, 0x00, 0x40, 0x42, 0x0F, 0x00}));

  HBinaryTagStream reader(&memory);
  HTagRecord record;
  reader.read(record);
  EXPECT_EQ(record.tag, 5);
  EXPECT_EQ(std::strlen(record.text), static_cast<std::size_t>(HBinaryTagStream::kMaxTextLength));
}

TEST(HBinaryTagStream, HeaderKindsAndShortInput) {
  struct Case {
    Bytes bytes;
    std::int32_t tag;
    std::int32_t value;
  };
  Bytes kind5;
  // Bits 16-19 of 0x00152345 hold kind 5, which no writer uses. Bit 20 lies above the kind and
  // stays in the tag, which gives 0x00102345.
  appendWord(kind5, 0x00152345);
  appendWord(kind5, 99);
  Bytes shortValue;
  appendWord(shortValue, 7);
  // Only two of the four value bytes are present. They are the low ones, so the value is 0x0201
  // and the tag is still reported.
  append(shortValue, {0x01, 0x02});
  const Case cases[] = {
      {{0x07, 0x00}, 0, 0},     // two bytes of a header
      {kind5, 0x00102345, 99},  // an unknown kind reads as an integer; bits 16-19 cleared
      {shortValue, 7, 0x0201},  // missing bytes of a value read as zero
  };
  for (const Case& c : cases) {
    HMemoryStream memory(16);
    fill(memory, c.bytes);
    HBinaryTagStream tags(&memory);
    HTagRecord record;
    tags.read(record);
    EXPECT_EQ(record.tag, c.tag);
    EXPECT_EQ(record.value, c.value);
  }
}

// Counts that the writers never produce are refused before any allocation.
TEST(HBinaryTagStream, RefusesImpossibleCounts) {
  struct Case {
    const char* what;
    std::uint32_t kind;
    std::uint32_t count;
    int bytesAfter;
  };
  // The first case supplies all the bytes it announces, so only the length limit can refuse it.
  // The two "past the end" cases are one byte short, which tests the exact boundary. 0xFFFFFFFF
  // and 0x80000000 are negative as signed 32-bit counts, and a check against the upper limit alone
  // would let them through.
  const Case cases[] = {
      {"text over the limit", HBinaryTagStream::kKindText, 1000001, 1000001},
      {"text past the end", HBinaryTagStream::kKindText, 10, 9},
      {"negative text", HBinaryTagStream::kKindText, 0xFFFFFFFF, 4},
      {"huge text", HBinaryTagStream::kKindText, 0x7FFFFFFF, 4},
      {"block past the end", HBinaryTagStream::kKindBlock, 100, 99},
      {"negative block", HBinaryTagStream::kKindBlock, 0x80000000, 4},
  };
  for (const Case& c : cases) {
    Bytes bytes;
    appendWord(bytes, 5 | c.kind);
    appendWord(bytes, c.count);
    // Filler after the count sets how much input remains, which the reader has to compare with the
    // count.
    bytes.resize(bytes.size() + static_cast<std::size_t>(c.bytesAfter), 'z');
    HMemoryStream memory(4096);
    fill(memory, bytes);
    HBinaryTagStream tags(&memory);
    HTagRecord record;
    tags.read(record);
    EXPECT_EQ(record.tag, 0) << c.what;
    EXPECT_EQ(record.text, nullptr) << c.what;
  }
}

TEST(HBinaryTagStream, StreamBlockCopiesTheWholeSource) {
  HMemoryStream source(4);
  // Ten bytes go into a stream made with 4, and the test does not rewind it before the copy. The
  // block must still start at the first byte and hold all ten.
  source.write("0123456789", 10);
  HMemoryStream memory(64);
  HBinaryTagStream tags(&memory);
  tags.writeStreamBlock(3, &source);
  HMemoryStream empty(4);
  // An empty source still yields a record with count 0.
  tags.writeStreamBlock(3, &empty);

  Bytes expected;
  appendWord(expected, 3 | HBinaryTagStream::kKindBlock);
  appendWord(expected, 10);
  for (char c : std::string("0123456789")) expected.push_back(static_cast<std::uint8_t>(c));
  appendWord(expected, 3 | HBinaryTagStream::kKindBlock);
  appendWord(expected, 0);
  EXPECT_EQ(contents(memory), expected);
}

TEST(HBinaryTagStream, HeaderRecords) {
  HMemoryStream memory(64);
  {
    HBinaryTagStream tags(&memory);
    // A header is two records of tag 2: the format mark first, then the version that readHeader
    // returns and stores.
    tags.writeInt(2, kTagFormatRecord);
    tags.writeInt(2, 12);
  }
  HBinaryTagStream tags(&memory);
  EXPECT_EQ(tags.readHeader(), 12);
  EXPECT_EQ(tags.version, 12);

  HMemoryStream other(64);
  {
    HBinaryTagStream writer(&other);
    // The mark kTagFormatRecord is 0x1C1D0001, so this value misses it by one. The 12 that follows
    // must not be taken as a version.
    writer.writeInt(2, 0x1C1D0002);
    writer.writeInt(2, 12);
  }
  HBinaryTagStream foreign(&other);
  EXPECT_EQ(foreign.readHeader(), -1);
  EXPECT_EQ(foreign.version, -1);
}

TEST(HBinaryTagStream, OwnedFile) {
  TempFolder folder;
  std::string path = folder.file("uninstall.dat");
  {
    // True opens the path for writing and false for reading. The inner scope ends the writer
    // before the reader opens the same path, so the records must be in the file by then.
    HBinaryTagStream tags(path.c_str(), true);
    EXPECT_TRUE(tags.isOpen());
    tags.writeString(5, "C:\\Program Files\\Pelorin\\Morvanta\\morvanta.exe");
    tags.writeInt(8, 0);
  }
  {
    HBinaryTagStream tags(path.c_str(), false);
    HTagRecord record;
    tags.read(record);
    EXPECT_STREQ(record.text, "C:\\Program Files\\Pelorin\\Morvanta\\morvanta.exe");
    tags.read(record);
    EXPECT_EQ(record.tag, 8);
    tags.read(record);
    EXPECT_EQ(record.tag, 0);
  }
  // The parent folder does not exist, so neither writing nor reading can open the file.
  std::string missing = folder.file("no-such-folder/uninstall.dat");
  HBinaryTagStream writer(missing.c_str(), true);
  EXPECT_FALSE(writer.isOpen()) << "a file that could not be created is reported";
  HBinaryTagStream reader(missing.c_str(), false);
  EXPECT_FALSE(reader.isOpen());
  HTagRecord record;
  // Reading from a stream that did not open acts like reading at the end, so a loop that stops at
  // tag 0 needs no separate check.
  reader.read(record);
  EXPECT_EQ(record.tag, 0);
}
