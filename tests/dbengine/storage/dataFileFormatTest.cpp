/*
 * Checks the arithmetic and byte layout of the data file format on plain buffers, without opening
 * a file. One test writes a first page and a root record and reads them back; the others run small
 * tables of numbers through the functions that choose the current root and locate entries. W is
 * the number of 32-bit words in a page, 64 for exponent 8.
 */
#include "dbengine/storage/dataFileFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace dataFile;

TEST(dataFileFormat, HeaderRoundTripsFieldByField) {
  std::vector<std::uint8_t> page(256);
  newFilePage(8, 0, page.data());
  Header header = readHeader(page.data());
  EXPECT_EQ(header.magic, kMagic);
  EXPECT_EQ(header.version, kVersion);
  EXPECT_EQ(header.exponent, 8);
  EXPECT_EQ(header.firstLogPage, 5u);
  EXPECT_EQ(header.pageTable[0], 1u);
  EXPECT_EQ(header.pageTable[1], 2u);
  EXPECT_EQ(header.freeList[0], 3u);
  EXPECT_EQ(header.freeList[1], 4u);
  std::vector<std::uint8_t> again(48);
  writeHeader(header, again.data());
  // The decoded header, written again, must match the first 48 bytes of the page, so a field that
  // is read but not written back shows up.
  EXPECT_EQ(std::vector<std::uint8_t>(page.begin(), page.begin() + 48), again);

  RootRecord root{0x80000000u, 0x01020304u, 7, 0x7FFFFFFFu, 0xAABBCCDDu};
  std::uint8_t bytes[20];
  writeRoot(root, bytes);
  // Words are stored low byte first: 0x01020304 starts at byte 4 with 0x04 and ends at byte 7 with
  // 0x01.
  EXPECT_EQ(bytes[4], 0x04);
  EXPECT_EQ(bytes[7], 0x01);
  EXPECT_EQ(bytes[3], 0x80);
  RootRecord back = readRoot(bytes);
  EXPECT_TRUE(back.toggle());
  EXPECT_EQ(back.nextDiskPage, root.nextDiskPage);
  EXPECT_EQ(back.freeCount, 7u);
  EXPECT_EQ(back.freeSlotHead, 0x7FFFFFFFu);
  EXPECT_EQ(back.userWord, 0xAABBCCDDu);
}

TEST(dataFileFormat, CurrentRootAndCopy) {
  struct Case {
    std::uint32_t first, second;
    bool secondCurrent;
  };
  // The second copy is current when the two top bits differ, the first when they agree.
  const Case cases[] = {
      {0x80000000u, 0x80000000u, false}, {0, 0, false}, {0x80000000u, 0, true}, {0, 0x80000000u, true},
      {0x80000005u, 0x00000009u, true},  // only bit 31 counts
      {0x00000005u, 0x7FFFFFFFu, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(rootBIsCurrent(c.first, c.second), c.secondCurrent) << std::hex << c.first << " " << c.second;
    EXPECT_EQ(currentCopy(c.first, c.second), c.secondCurrent ? 1 : 0) << std::hex << c.first << " " << c.second;
  }
}

TEST(dataFileFormat, LocatingEntries) {
  // W = 64 for exponent 8.
  struct Case {
    std::uint32_t storePage;
    std::uint32_t position;
    int word;
    bool exists;
  };
  // Store page 200 is 3 * 64 + 8, so its entry is word 8 of the page at position 3. Remainders 0
  // and 1 fall on words that hold no entry, so those numbers do not exist.
  const Case cases[] = {{0, 0, 0, false},  {1, 0, 1, false},  {2, 0, 2, true},  {63, 0, 63, true},
                        {64, 1, 0, false}, {65, 1, 1, false}, {66, 1, 2, true}, {200, 3, 8, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(pageTablePosition(c.storePage, 8), c.position) << c.storePage;
    EXPECT_EQ(pageTableWord(c.storePage, 8), c.word) << c.storePage;
    EXPECT_EQ(isStorePageNumber(c.storePage, 8), c.exists) << c.storePage;
  }
  // 62 free-list entries per index page.
  struct FreeCase {
    std::uint32_t entry;
    std::uint32_t position;
    int word;
  };
  // Entry 130 is 2 * 62 + 6, and the two leading words move it to word 8.
  const FreeCase freeCases[] = {{0, 0, 2}, {61, 0, 63}, {62, 1, 2}, {130, 2, 8}};
  for (const FreeCase& c : freeCases) {
    EXPECT_EQ(freeListPosition(c.entry, 8), c.position) << c.entry;
    EXPECT_EQ(freeListWord(c.entry, 8), c.word) << c.entry;
  }
}

TEST(dataFileFormat, LogPagesNeeded) {
  // W-4 entries fill the first page exactly; one more needs a second page,
  // which holds W-1 entries.
  struct Case {
    int exponent;
    std::uint32_t entries;
    std::uint32_t pages;
  };
  // Even an empty log takes one page. For exponent 8, 60 + 63 entries fill two pages and one more
  // needs a third; for exponent 7, W is 32 and the first page holds 28.
  const Case cases[] = {{8, 0, 1}, {8, 60, 1}, {8, 61, 2}, {8, 60 + 63, 2}, {8, 60 + 64, 3}, {7, 28, 1}, {7, 29, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(logPagesNeeded(c.entries, c.exponent), c.pages) << c.exponent << " " << c.entries;
}
