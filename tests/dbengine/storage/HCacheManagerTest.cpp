/*
 * Exercises the page cache of the store, on real files and on in-memory disks whose writes can be
 * inspected. A typical test takes pages with newPage, fills them with writePattern and commits,
 * then opens a second store on the same disk and compares what it reads. Callers use store page
 * numbers; the content lies in disk pages, and checkDataFile recovers that mapping from the
 * committed bytes. The inner blocks matter: they end one store before the same file is opened
 * again.
 */
#include "dbengine/storage/HCacheManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestStore.h"
#include "dbengine/storage/HDataFileCreator.h"
#include "foundation/io/HFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/dataFileChecker.h"

namespace {
// The disk page a store page lives in, from the file as committed.
std::uint32_t diskPageOf(const MemoryDisk& disk, std::uint32_t storePage) {
  // Zero means the store page has no disk page. It can't be mistaken for a result, as disk page 0
  // holds the file header.
  CheckedDataFile checked = checkDataFile(disk.image);
  auto it = checked.storePages.find(storePage);
  return it == checked.storePages.end() ? 0 : it->second;
}

// Compares the exact start offset of each write, not the range it covers. Flushes are skipped
// because they are recorded with offset 0 and would look like a write to the header.
bool wroteAt(const MemoryDisk& disk, std::size_t from, std::int64_t offset) {
  for (std::size_t i = from; i < disk.operations.size(); ++i) {
    if (!disk.operations[i].flush && disk.operations[i].offset == offset) return true;
  }
  return false;
}
}  // namespace

TEST(HCacheManager, OpensANewFileFromDisk) {
  TempFolder folder;
  std::string path = folder.file("new.db");
  HDataFileCreator creator(path.c_str());
  ASSERT_EQ(creator.create(8), 1);
  creator.close();
  HPageFileOptions options = testOptions();
  HStringBuilder messages;
  {
    HCacheManager cache(path.c_str(), options, messages);
    ASSERT_TRUE(cache.isOpen()) << messages.text();
    EXPECT_EQ(cache.exponent(), 8);
    EXPECT_EQ(cache.pageSize(), 256);
    EXPECT_EQ(cache.userWord(), 0u);
    // With 256-byte pages the result is 64, the number of 4-byte words in a page, and not a number
    // of locks: nothing is locked yet.
    EXPECT_EQ(cache.dumpLocks(messages), 64);
    std::uint32_t page = cache.newPage();
    ASSERT_TRUE(writePattern(cache, page, 0x5A));
    // The user word carries the page number into the next session, which finds the page through it
    // alone.
    cache.setUserWord(page);
    ASSERT_EQ(cache.commit(), 1) << messages.text();
  }
  HCacheManager again(path.c_str(), options, messages);
  ASSERT_TRUE(again.isOpen()) << messages.text();
  EXPECT_EQ(firstByte(again, again.userWord()), 0x5A);

  HCacheManager missing(folder.file("missing.db").c_str(), options, messages);
  EXPECT_FALSE(missing.isOpen());
  // A search, not a comparison, because all three caches append to the same builder.
  EXPECT_NE(std::string(messages.text()).find("Unable to open file "), std::string::npos);
}

TEST(HCacheManager, RefusesBadHeaders) {
  struct Case {
    int offset;
    std::uint8_t value;
    bool truncate;
    const char* message;
  };
  // Each case spoils one property of an otherwise valid new file. The third writes 0x1F, the value
  // byte 0 has anyway, so that only the truncation can cause the refusal. Byte 4 is the page size
  // exponent: 6 and 21 are both outside the accepted range.
  const Case cases[] = {{0, 0x1E, false, "Corrupted datafile\n"}, {1, 0x1F, false, "Corrupted datafile\n"},
                        {0, 0x1F, true, "Corrupted datafile\n"},  // shorter than 48 bytes
                        {2, 0x02, false, "Invalid version\n"},    {4, 6, false, "Invalid pagesize 2^6\n"},
                        {4, 21, false, "Invalid pagesize 2^21\n"}};
  for (const Case& c : cases) {
    auto disk = MemoryDisk::newFile(8);
    disk->image[static_cast<std::size_t>(c.offset)] = c.value;
    if (c.truncate) disk->image.resize(47);
    TestStore store(disk);
    EXPECT_FALSE(store.cache.isOpen()) << c.message;
    // Has to come before lockPage, which appends its own "Bad database" to the same text.
    EXPECT_EQ(store.text(), c.message);
    EXPECT_EQ(store.cache.lockPage(63), nullptr);
    EXPECT_TRUE(store.said("Bad database\n"));
  }
}

// Free store pages form a last-in, first-out chain. A new file hands out 63, 62 and so on
// downwards, and a freed page goes to the front, so 63 comes back at once. After 60 and then 62
// are freed, the chain starts 62, 60, 58, and the second store must find it in that order on disk.
TEST(HCacheManager, NewAndFreedPagesFollowTheSlotChain) {
  auto disk = MemoryDisk::newFile(8);
  {
    TestStore store(disk);
    ASSERT_TRUE(store.cache.isOpen()) << store.text();
    EXPECT_EQ(store.cache.newPage(), 63u);
    EXPECT_EQ(store.cache.newPage(), 62u);
    EXPECT_EQ(store.cache.freePage(63), 1);
    EXPECT_EQ(store.cache.newPage(), 63u);
    for (std::uint32_t page : {61u, 60u, 59u}) EXPECT_EQ(store.cache.newPage(), page);
    EXPECT_EQ(store.cache.freePage(60), 1);
    EXPECT_EQ(store.cache.freePage(62), 1);
    ASSERT_EQ(store.cache.commit(), 1) << store.text();
  }
  TestStore store(disk);
  ASSERT_TRUE(store.cache.isOpen()) << store.text();
  // Free pages can't be locked, whether they were used before (62, 60) or not yet (58).
  for (std::uint32_t page : {62u, 60u, 58u}) {
    EXPECT_EQ(store.cache.lockPage(page), nullptr) << page;
  }
  EXPECT_TRUE(store.said("Invalid page no 0x3E\n"));
  EXPECT_EQ(store.cache.newPage(), 62u);
  EXPECT_EQ(store.cache.newPage(), 60u);
  EXPECT_EQ(store.cache.newPage(), 58u);
}

TEST(HCacheManager, InvalidPageNumbers) {
  TestStore store(MemoryDisk::newFile(8));
  ASSERT_EQ(store.cache.newPage(), 63u);
  struct Case {
    std::uint32_t page;
    const char* message;
  };
  // An index page of 64 words keeps its first two words for itself, so 0 and 1 are no store pages,
  // and neither are 64 and 65, the same positions in the next group of 64. Page 62 is a proper
  // slot but still free, and 1000 lies far beyond the table.
  const Case cases[] = {{0, "Invalid page no 0x0\n"},   {1, "Invalid page no 0x1\n"},
                        {64, "Invalid page no 0x40\n"}, {65, "Invalid page no 0x41\n"},
                        {62, "Invalid page no 0x3E\n"}, {1000, "Invalid page no 0x3E8\n"}};
  for (const Case& c : cases) {
    store.messages.reset();
    EXPECT_EQ(store.cache.lockPage(c.page), nullptr) << c.page;
    EXPECT_EQ(store.cache.unlockPage(c.page), 0) << c.page;
    EXPECT_EQ(store.cache.freePage(c.page), 0) << c.page;
    EXPECT_EQ(store.cache.setDirty(c.page), 0) << c.page;
    EXPECT_TRUE(store.said(c.message)) << store.text();
  }
  store.messages.reset();
  // Page 63 is valid, but newPage doesn't load it into the cache, so setDirty fails for another
  // reason and with another message.
  EXPECT_EQ(store.cache.setDirty(63), 0);
  EXPECT_EQ(store.text(), "Page is not in the cache\n");
}

// Runs four pages through a cache of three slots. A locked page can't be replaced; a page whose
// last lock is gone joins a list, and the one that has waited longest is evicted first. The pages
// a, b, c and d are 63, 62, 61 and 60.
TEST(HCacheManager, LocksAndReplacementOrder) {
  TestStore store(MemoryDisk::newFile(8), testOptions(3));
  std::uint32_t a = store.cache.newPage(), b = store.cache.newPage(), c = store.cache.newPage(),
                d = store.cache.newPage();
  // Twice locked, twice unlocked.
  ASSERT_NE(store.cache.lockPage(a), nullptr);
  ASSERT_NE(store.cache.lockPage(a), nullptr);
  ASSERT_NE(store.cache.lockPage(b), nullptr);
  ASSERT_NE(store.cache.lockPage(c), nullptr);
  // All three slots hold locked pages, so d can't displace any of them.
  EXPECT_EQ(store.cache.lockPage(d), nullptr);
  EXPECT_EQ(store.text(), "Can't load to cache because it's full\n");
  store.messages.reset();
  EXPECT_EQ(store.cache.dumpLocks(store.messages), 64);
  // In slot order; the highest-numbered slot was taken first.
  EXPECT_EQ(store.text(), "CACHEMAN lock 0x3D 1 times\nCACHEMAN lock 0x3E 1 times\nCACHEMAN lock 0x3F 2 times\n");
  // The count of a falls from 2 to 1, which still keeps it in its slot. The second unlock below
  // releases it.
  store.cache.unlockPage(a);
  EXPECT_EQ(store.cache.lockPage(d), nullptr);
  store.cache.unlockPage(a);
  store.cache.unlockPage(b);
  store.cache.unlockPage(c);
  // Unlocked in the order a, b, c: a goes first. Locking b again takes it
  // out of the list; its next unlock puts it behind c.
  ASSERT_NE(store.cache.lockPage(b), nullptr);
  store.cache.unlockPage(b);
  // The list is now a, c, b, so d takes the slot of a.
  ASSERT_NE(store.cache.lockPage(d), nullptr);
  // setDirty shows here whether a page is cached: it returns 0 for a page that is not. After d is
  // unlocked the list is c, b, d, which is why the next miss evicts c and leaves b.
  EXPECT_EQ(store.cache.setDirty(a), 0);
  EXPECT_EQ(store.cache.setDirty(c), 1);
  store.cache.unlockPage(d);
  ASSERT_NE(store.cache.lockPage(a), nullptr);  // evicts c
  EXPECT_EQ(store.cache.setDirty(c), 0);
  EXPECT_EQ(store.cache.setDirty(b), 1);
  store.cache.unlockPage(a);
  EXPECT_EQ(store.cache.unlockPage(a), 1);  // not locked: nothing happens
}

// With a single slot, locking any other page forces the current one out. A dirty page evicted
// before a commit must go to a new disk page, since the old one still belongs to the committed
// state that a crash would fall back to.
TEST(HCacheManager, EvictedDirtyPageMovesToAFreshDiskPage) {
  auto disk = MemoryDisk::newFile(8);
  std::uint32_t a, b;
  {
    TestStore store(disk, testOptions(1));
    a = store.cache.newPage();
    ASSERT_TRUE(writePattern(store.cache, a, 1));
    ASSERT_EQ(store.cache.commit(), 1);
  }
  const std::uint32_t committed = diskPageOf(*disk, a);
  ASSERT_NE(committed, 0u);
  TestStore store(disk, testOptions(1));
  ASSERT_TRUE(writePattern(store.cache, a, 2));
  // Taken before recording starts, so that whatever newPage writes isn't counted with the
  // eviction.
  b = store.cache.newPage();
  disk->recording = true;
  ASSERT_NE(store.cache.lockPage(b), nullptr);  // evicts a, dirty
  store.cache.unlockPage(b);
  ASSERT_EQ(disk->operations.size(), 1u);
  // Pages are 256 bytes, so shifting the disk page number by 8 gives its byte offset.
  EXPECT_NE(disk->operations[0].offset, std::int64_t{committed} << 8);
  // The committed version stays untouched until a commit made the new one
  // durable, however many pages are taken meanwhile.
  for (int i = 0; i < 40; ++i) {
    // Forty more pages put pressure on the allocation: if the disk page of the committed version
    // counted as free, one of them could land on it.
    std::uint32_t page = store.cache.newPage();
    ASSERT_NE(page, 0u);
    ASSERT_TRUE(writePattern(store.cache, page, 9));
  }
  EXPECT_FALSE(wroteAt(*disk, 0, std::int64_t{committed} << 8));
  EXPECT_EQ(disk->image[static_cast<std::size_t>(committed) << 8], 1);
  // Loaded back from the fresh disk page, as a lost its slot long ago.
  EXPECT_EQ(firstByte(store.cache, a), 2);
  ASSERT_EQ(store.cache.commit(), 1);
  CheckedDataFile checked = checkDataFile(disk->image);
  EXPECT_TRUE(checked.ok()) << checked.problem;
}

// A long transaction that changes a few pages over and over through a small
// cache, and commits that change the same pages: what they freed is used
// again, so the file keeps its size, and the committed versions stay intact
// until each commit.
TEST(HCacheManager, RepeatedChangesOfTheSamePagesKeepTheFileSize) {
  auto disk = MemoryDisk::newFile(8);
  // Two slots, and growth in batches of 16 pages. Four pages visited in turn miss on every visit,
  // so each round pushes changed pages out to disk.
  TestStore store(disk, testOptions(2, 16));
  std::vector<std::uint32_t> pages;
  for (int i = 0; i < 4; ++i) pages.push_back(store.cache.newPage());
  for (std::uint32_t page : pages) ASSERT_TRUE(writePattern(store.cache, page, 1));
  ASSERT_EQ(store.cache.commit(), 1);
  const std::size_t committedSize = disk->image.size();
  std::vector<std::uint32_t> committed;
  for (std::uint32_t page : pages) committed.push_back(diskPageOf(*disk, page));
  for (int round = 0; round < 500; ++round) {
    // The byte wraps at 256: the last round, 499, leaves 243. That differs from the committed 1,
    // so the check below can tell the versions apart.
    for (std::uint32_t page : pages) ASSERT_TRUE(writePattern(store.cache, page, static_cast<std::uint8_t>(round)));
  }
  // Must run before the next commit, which gives the old disk pages up for reuse.
  for (std::size_t i = 0; i < pages.size(); ++i)
    EXPECT_EQ(disk->image[static_cast<std::size_t>(committed[i]) << 8], 1) << "page " << pages[i];
  ASSERT_EQ(store.cache.commit(), 1);
  for (int commit = 0; commit < 200; ++commit) {
    ASSERT_TRUE(writePattern(store.cache, pages[static_cast<std::size_t>(commit) % pages.size()], 7));
    ASSERT_EQ(store.cache.commit(), 1);
  }
  // Allows one more batch, 16 * 256 = 4096 bytes. Without reuse, 500 rounds of four pages would
  // need about 2000 disk pages, or half a megabyte.
  EXPECT_LE(disk->image.size(), committedSize + (16u << 8));
  // firstByte gives -1 for a page it can't read, so any other value will do.
  for (std::uint32_t page : pages) EXPECT_GE(firstByte(store.cache, page), 0);
  CheckedDataFile checked = checkDataFile(disk->image);
  EXPECT_TRUE(checked.ok()) << checked.problem;
}

TEST(HCacheManager, FreeingPages) {
  auto disk = MemoryDisk::newFile(8);
  TestStore store(disk);
  std::uint32_t page = store.cache.newPage();
  ASSERT_NE(store.cache.lockPage(page), nullptr);
  // A locked page may still be in use through the pointer lockPage returned, so freePage refuses
  // and leaves it as it was.
  EXPECT_EQ(store.cache.freePage(page), 0);
  EXPECT_EQ(store.text(), "Can't free locked page 0x3F\n");
  store.cache.unlockPage(page);
  ASSERT_TRUE(writePattern(store.cache, page, 7));
  disk->recording = true;
  EXPECT_EQ(store.cache.freePage(page), 1);
  // The dirty content is dropped with the page; freeing alone writes nothing.
  EXPECT_TRUE(disk->operations.empty());
  EXPECT_EQ(store.cache.lockPage(page), nullptr);
  ASSERT_EQ(store.cache.commit(), 1);
  // Only log, index pages, root and status words: the dropped page's bytes
  // never reach the disk.
  for (const MemoryDisk::Operation& op : disk->operations) {
    // Only whole pages are looked at. Shorter writes, such as the 4-byte words, have no byte 100.
    if (!op.flush && op.bytes.size() == 256u) {
      EXPECT_NE(op.bytes[100], 7) << op.offset;
    }
  }
}

TEST(HCacheManager, GrowsTheFileInBatches) {
  auto disk = MemoryDisk::newFile(10);  // W = 256
  TestStore store(disk, testOptions(10, 128));
  const std::uint32_t first = store.cache.newPage();
  EXPECT_EQ(first, 255u);
  // The first newPage already grows the file: 6 initial pages plus a batch of 128 make 134.
  EXPECT_EQ(disk->image.size(), 134u * 1024u);
  ASSERT_EQ(store.cache.newPage(), 254u);
  ASSERT_EQ(store.cache.commit(), 1);
  CheckedDataFile checked = checkDataFile(disk->image);
  ASSERT_TRUE(checked.ok()) << checked.problem;
  // Disk pages of a batch are handed out from the top: 133 first, then 132.
  EXPECT_EQ(checked.storePages[255], 133u);
  EXPECT_EQ(checked.storePages[254], 132u);
  EXPECT_EQ(checked.nextDiskPage, 134u);
  // A batch never exceeds what the first free-list page holds.
  auto small = MemoryDisk::newFile(7);
  TestStore smallStore(small, testOptions(10, 128));
  ASSERT_NE(smallStore.cache.newPage(), 0u);
  // A 128-byte page has 32 words, of which 30 can hold entries, so the requested 128 pages are cut
  // to 30.
  EXPECT_EQ(small->image.size(), (6u + 30u) * 128u);
}

TEST(HCacheManager, PageTableGrowsAndKeepsContent) {
  auto disk = MemoryDisk::newFile(7);  // W = 32: 30 store pages per index page
  std::vector<std::uint32_t> pages;
  {
    TestStore store(disk, testOptions(4, 16));
    // At 30 slots each, 100 pages need four index pages. The pattern i + 1 is never 0, so written
    // pages can't be confused with new ones, which read as zeros.
    for (int i = 0; i < 100; ++i) {
      std::uint32_t page = store.cache.newPage();
      ASSERT_NE(page, 0u) << store.text();
      ASSERT_TRUE(writePattern(store.cache, page, static_cast<std::uint8_t>(i + 1)));
      pages.push_back(page);
    }
    EXPECT_EQ(pages[30], 2u * 32u - 1u);  // the second index page's slots, from the top
    // Frees indexes 0, 3, up to 99, which is 34 pages, and leaves the 66 expected below.
    for (std::size_t i = 0; i < pages.size(); i += 3) ASSERT_EQ(store.cache.freePage(pages[i]), 1);
    ASSERT_EQ(store.cache.commit(), 1) << store.text();
  }
  CheckedDataFile checked = checkDataFile(disk->image);
  ASSERT_TRUE(checked.ok()) << checked.problem;
  EXPECT_EQ(checked.storePages.size(), 66u);
  TestStore store(disk, testOptions(4, 16));
  ASSERT_TRUE(store.cache.isOpen()) << store.text();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(firstByte(store.cache, pages[i]), i % 3 == 0 ? -1 : static_cast<int>(i + 1)) << i;
  }
}

TEST(HCacheManager, ReadOnlyWritesNothingAndKeepsItsChanges) {
  auto disk = MemoryDisk::newFile(8);
  std::uint32_t kept;
  {
    TestStore store(disk);
    kept = store.cache.newPage();
    ASSERT_TRUE(writePattern(store.cache, kept, 3));
    ASSERT_EQ(store.cache.commit(), 1);
  }
  const std::vector<std::uint8_t> before = disk->image;
  const int writesBefore = disk->writes;
  // One slot, and the last argument opens the store read-only.
  TestStore store(disk, testOptions(1, 8, true));
  ASSERT_TRUE(store.cache.isOpen()) << store.text();
  // Temporary pages of a read-only session: past the end of the file, never
  // written, and still there after the single slot was reused many times.
  std::vector<std::uint32_t> temporary;
  for (int i = 0; i < 20; ++i) {
    std::uint32_t page = store.cache.newPage();
    ASSERT_NE(page, 0u) << store.text();
    // A new page reads as zeros, also when the slot just held another page's bytes.
    ASSERT_EQ(firstByte(store.cache, page), 0);
    ASSERT_TRUE(writePattern(store.cache, page, static_cast<std::uint8_t>(0x40 + i)));
    temporary.push_back(page);
  }
  for (int i = 0; i < 20; ++i) EXPECT_EQ(firstByte(store.cache, temporary[static_cast<std::size_t>(i)]), 0x40 + i) << i;
  EXPECT_EQ(firstByte(store.cache, kept), 3);
  // Commit reports success in a read-only session although it writes nothing.
  EXPECT_EQ(store.cache.commit(), 1);
  EXPECT_EQ(disk->writes, writesBefore);
  EXPECT_EQ(disk->image, before);
}

TEST(HCacheManager, RefusesToGrowPastWhatOffsetsAddress) {
  TempFolder folder;
  std::string path = folder.file("big.db");
  {
    HDataFileCreator creator(path.c_str());
    ASSERT_EQ(creator.create(16), 1);
  }
  // 64 KB pages: page 32766 is the last one whose end 31-bit offsets reach.
  const std::uint32_t lastPage = 32766;
  {
    HFile file(path.c_str(), HFile::kRead | HFile::kWrite);
    std::uint8_t next[4];
    // Root A's second word is the next unused disk page, 6 in a new file. Setting it to 32766
    // makes the file look almost full without writing 2 GB.
    dataFile::store32(lastPage, next);
    ASSERT_EQ(file.writeAt(dataFile::kRootAOffset + 4, next, 4), 4);
    ASSERT_TRUE(file.setSize(static_cast<int>(lastPage) << 16));  // sparse
  }
  // Growth by one page at a time, so that the last page can still be added by itself.
  HPageFileOptions options = testOptions(2, 1);
  HStringBuilder messages;
  HCacheManager cache(path.c_str(), options, messages);
  ASSERT_TRUE(cache.isOpen()) << messages.text();
  // Page 32766 ends at 32767 * 65536 = 2147418112, below 2^31. The next page would end exactly at
  // 2^31, one more than a signed 32-bit offset can hold.
  EXPECT_NE(cache.newPage(), 0u) << messages.text();
  EXPECT_EQ(cache.newPage(), 0u);
  EXPECT_STREQ(messages.text(), "No free space\n");
  // Running out of space fails the one call and leaves the store usable.
  EXPECT_TRUE(cache.isOpen());
}
