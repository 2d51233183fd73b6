// Bounded random-input runs of the tagged-record readers: mutated copies of
// a valid stream and plain noise, from a fixed seed. Every record is read
// until the end; the sanitizers of the native build watch the reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "foundation/io/HMemoryStream.h"
#include "foundation/serial/HBinaryTagStream.h"
#include "foundation/serial/HTextTagStream.h"
#include "tagFuzzing.h"
#include "tests/support/TempFolder.h"

namespace {
constexpr int kBinaryRuns = 4000;
constexpr int kTextRuns = 400;
constexpr int kMaxRecords = 100000;

std::vector<std::uint8_t> validBinary() {
  HMemoryStream memory(256);
  HBinaryTagStream tags(&memory);
  tags.writeInt(kTagVersion, kTagFormatRecord);
  tags.writeString(kTagString, "Morvanta");
  tags.writeReal(kTagReal, 3.25);
  tags.writeBlock(kTagArray, "\x01\x02\x03", 3);
  tags.writeString(kTagMember, nullptr);
  tags.writeInt(kTagEnd, 0);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(memory.contentSize()));
  memory.copyOut(0, bytes.data(), static_cast<int>(bytes.size()));
  return bytes;
}

// In the binary form value is the byte count of a block's text; the text
// form keeps fields of earlier records, so there only the NUL bounds it.
int readAll(HTagStream& tags, bool valueCountsText) {
  HTagRecord record;
  int n = 0;
  for (tags.read(record); record.tag != 0 && n < kMaxRecords; tags.read(record)) {
    ++n;
    // Touch every byte a record claims to hold.
    if (record.text) {
      volatile char sink = 0;
      if (valueCountsText)
        for (std::int32_t i = 0; i < record.value; ++i) sink = sink ^ record.text[i];
      for (const char* p = record.text; *p; ++p) sink = sink ^ *p;
    }
  }
  return n;
}
}  // namespace

TEST(HBinaryTagStream, RandomInput) {
  std::mt19937 random(20261219);
  const std::vector<std::uint8_t> valid = validBinary();
  for (int run = 0; run < kBinaryRuns; ++run) {
    std::vector<std::uint8_t> input = mutate(valid, random, run % 5 == 0);
    HMemoryStream memory(64);
    memory.write(input.data(), static_cast<int>(input.size()));
    HBinaryTagStream tags(&memory);
    int records = readAll(tags, true);
    // Every record uses at least its header word.
    EXPECT_LE(records, (static_cast<int>(input.size()) + 3) / 4) << "run " << run;
  }
}

TEST(HTextTagStream, RandomInput) {
  std::mt19937 random(1219);
  TempFolder folder;
  std::string path = folder.file("valid.txt");
  {
    HTextTagStream tags(path.c_str(), true);
    tags.writeInt(kTagVersion, kTagFormatRecord);
    tags.writeString(kTagString, "a\tb\"c\\");
    tags.writeString(kTagString, nullptr);
    tags.writeReal(kTagReal, -1.5);
    tags.writeInt(kTagEnd, 0);
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> valid((std::istreambuf_iterator<char>(in)), {});
  std::string fuzzed = folder.file("fuzzed.txt");
  for (int run = 0; run < kTextRuns; ++run) {
    std::vector<std::uint8_t> input = mutate(valid, random, run % 5 == 0);
    std::ofstream(fuzzed, std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    HTextTagStream tags(fuzzed.c_str(), false);
    readAll(tags, false);
  }
}
