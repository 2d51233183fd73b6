/*
 * Checks the bytes of newly created data files. Each test lets the creator write and close a file,
 * then reads it back raw and compares it with the layout, so a change of format shows up here
 * first. A new file has six pages: the header, the first index page and four pages of zeros.
 */
#include "dbengine/storage/HDataFileCreator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "dbengine/storage/dataFileFormat.h"
#include "tests/support/TempFolder.h"

namespace {
std::vector<std::uint8_t> readBytes(const std::string& path) {
  // Binary mode keeps Windows from translating line ends, which would change sizes and offsets.
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool exists(const std::string& path) { return std::ifstream(path).good(); }

std::uint32_t word(const std::vector<std::uint8_t>& file, int page, int exponent, int k) {
  return dataFile::wordAt(file.data() + (page << exponent), k);
}
}  // namespace

TEST(HDataFileCreator, NewFileWithExponent8) {
  TempFolder folder;
  std::string path = folder.file("new.db");
  HDataFileCreator creator(path.c_str());
  ASSERT_EQ(creator.create(8), 1);
  creator.close();
  std::vector<std::uint8_t> file = readBytes(path);
  ASSERT_EQ(file.size(), 1536u);

  const std::uint8_t expectedStart[] = {0x1F, 0x1C, 0x01, 0x01, 0x08, 0x00, 0,   0,   'P', 'e', 'l', 'o',
                                        'r',  'i',  'n',  ' ',  'D',  'B',  ' ', 'E', 'n', 'g', 'i', 'n',
                                        'e',  0,    0,    0,    5,    0,    0,   0,   1,   0,   0,   0,
                                        2,    0,    0,    0,    3,    0,    0,   0,   4,   0,   0,   0};
  EXPECT_EQ(std::memcmp(file.data(), expectedStart, sizeof expectedStart), 0);
  // The next unused disk page is 6, right after the initial ones, and 63 is the first free store
  // page, the top slot of the index page.
  const std::uint32_t rootA[] = {0, 6, 0, 63, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(dataFile::load32(&file[48 + 4 * i]), rootA[i]) << "root A word " << i;
  for (std::size_t i = 68; i < 256; ++i) EXPECT_EQ(file[i], 0) << "header byte " << i;

  EXPECT_EQ(word(file, 1, 8, 0), 0u);
  EXPECT_EQ(word(file, 1, 8, 1), 0u);
  EXPECT_EQ(word(file, 1, 8, 2), 0xFFFFFFFFu);
  // The free chain runs downwards: word 63 refers to 62, and so on to word 2, whose value ends it.
  for (int k = 3; k < 64; ++k) EXPECT_EQ(word(file, 1, 8, k), 0x80000000u + static_cast<std::uint32_t>(k - 1)) << k;
  for (std::size_t i = 512; i < file.size(); ++i) ASSERT_EQ(file[i], 0) << "byte " << i << " of pages 2 to 5";
}

TEST(HDataFileCreator, FileSizeFollowsExponent) {
  TempFolder folder;
  for (int exponent : {7, 10, 12}) {
    std::string path = folder.file("sized.db");
    HDataFileCreator creator(path.c_str());
    ASSERT_EQ(creator.create(exponent), 1) << exponent;
    creator.close();
    std::vector<std::uint8_t> file = readBytes(path);
    EXPECT_EQ(file.size(), 6u << exponent) << exponent;
    // The first free page is the last word of a page: 31, 255 and 1023 for the three exponents.
    EXPECT_EQ(dataFile::load32(&file[48 + 12]), static_cast<std::uint32_t>((1 << (exponent - 2)) - 1)) << exponent;
  }
}

TEST(HDataFileCreator, ReplacesAnExistingFile) {
  TempFolder folder;
  std::string path = folder.file("old.db");
  // Longer than the 768 bytes of the new file, so any remains of the old one would show in the
  // size.
  std::ofstream(path, std::ios::binary) << std::string(10000, 'x');
  HDataFileCreator creator(path.c_str());
  ASSERT_EQ(creator.create(7), 1);
  creator.close();
  EXPECT_EQ(readBytes(path).size(), 768u);
}

TEST(HDataFileCreator, WithoutAFileCreateFails) {
  TempFolder folder;
  std::string path = folder.file("no-such-folder/x.db");
  HDataFileCreator creator(path.c_str());
  EXPECT_EQ(creator.create(8), 0);
  EXPECT_FALSE(exists(path));
  HDataFileCreator closed(folder.file("closed.db").c_str());
  // Once closed, a creator doesn't open its file again.
  closed.close();
  EXPECT_EQ(closed.create(8), 0);
}
