/*
 * Exercises the allocator that divides a page file into logical pages and small elements, on
 * databases of different page sizes. An element address holds the page number in its high bits and
 * the slot in the low ones, which lets tests work out expected addresses and build bad ones.
 * Changes reach the file with flush(), and reopen() shows what was kept. The damage tests write
 * wrong words into pages or free elements and expect refusals instead of stray reads or endless
 * loops.
 */
#include "dbengine/storage/HAllocManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "StorageFixture.h"
#include "dbengine/storage/dataFileFormat.h"
#include "tests/support/TempFolder.h"

using dataFile::setWordAt;
using dataFile::wordAt;

TEST(HAllocManager, NewFileHasMasterIndexAndPageIndexPages) {
  for (int e : {7, 8, 10}) {
    TestDatabase db(e);
    ASSERT_EQ(db.created, 1) << db.messages.text();
    ASSERT_TRUE(db.alloc().isOpen()) << db.messages.text();
    // The number of 4-byte words in a page: exponent 8 gives 256 bytes and 64 words, hence user
    // word 63 and a largest element of 62 bytes.
    const std::uint32_t w = static_cast<std::uint32_t>(1 << (e - 2));
    EXPECT_EQ(db.alloc().pageStore()->userWord(), w - 1);
    EXPECT_EQ(db.alloc().maxElementSize(), static_cast<int>(w) - 2);
    EXPECT_EQ(db.alloc().pageSize(), 1 << e);
    EXPECT_EQ(db.alloc().root(), 0u);
    // Logical pages run W-2 down to 1; then a page-index page adds 2W-3 down.
    for (std::uint32_t expected = w - 2; expected >= 1; --expected) ASSERT_EQ(db.alloc().newPage(), expected) << e;
    // With 64 words the first run goes from 62 to 1, and the next two pages are 125 and 124.
    EXPECT_EQ(db.alloc().newPage(), 2 * w - 3) << e;
    EXPECT_EQ(db.alloc().newPage(), 2 * w - 4) << e;
  }
}

TEST(HAllocManager, RefusesSizesOutsideTheClasses) {
  TestDatabase db(10);
  EXPECT_EQ(db.alloc().alloc(0), 0u);
  EXPECT_TRUE(db.said("Invalid allocation size 0\n"));
  // A 1024-byte page has 256 words, so 254 is the largest size allowed and 255 the first one
  // refused.
  EXPECT_EQ(db.alloc().alloc(255), 0u);
  EXPECT_TRUE(db.said("Invalid allocation size 255\n"));
  EXPECT_NE(db.alloc().alloc(254), 0u);
}

TEST(HAllocManager, SizeClassesPackSlotsAndHandOutFromTheTop) {
  struct Case {
    int size;
    std::uint32_t slots;
  };
  // 1024-byte pages: 1016 bytes of slots of max(size, 4) bytes.
  const Case cases[] = {{1, 254}, {2, 254}, {3, 254}, {4, 254}, {8, 127}, {32, 31}, {254, 4}};
  TestDatabase db(10);
  std::set<std::uint32_t> pages;
  // A 1024-byte page leaves 8 address bits for the slot; the bits above them are the page number.
  const std::uint32_t mask = (1u << 8) - 1;
  for (const Case& c : cases) {
    const std::uint32_t first = db.alloc().alloc(c.size);
    ASSERT_NE(first, 0u) << c.size;
    // The first element of a page takes its highest slot: size 32 has 1016 / 32 = 31 slots, so it
    // starts at slot 30.
    EXPECT_EQ(first & mask, c.slots - 1) << c.size;
    EXPECT_EQ(db.alloc().elementSize(first), c.size);
    // Sizes 1 to 4 have equally many slots, yet each must get a page of its own, since
    // elementSize() has to tell them apart.
    EXPECT_TRUE(pages.insert(first >> 8).second) << "each size class has pages of its own";
    const std::uint32_t second = db.alloc().alloc(c.size);
    EXPECT_EQ(second, first - 1) << c.size;
    // The second element stays allocated, so getting the first address back shows that the freed
    // slot is reused before an untouched one.
    ASSERT_EQ(db.alloc().free(first), 1);
    EXPECT_EQ(db.alloc().alloc(c.size), first) << "a freed element is the next one handed out";
  }
}

// Element addresses stay below 2^31, so with pages above 128 KB no store page
// of a new file can be an object page; 128 KB is the largest that holds them.
TEST(HAllocManager, LargePagesHoldElementsOfEverySizeClass) {
  TestDatabase db(17, true, 4, 2);
  ASSERT_TRUE(db.alloc().isOpen()) << db.messages.text();
  for (int size : {1, 20000, db.alloc().maxElementSize()}) {
    const std::uint32_t a = db.alloc().alloc(size);
    ASSERT_NE(a, 0u) << size << db.messages.text();
    EXPECT_EQ(db.alloc().elementSize(a), size);
    std::uint8_t* bytes = db.alloc().lock(a);
    ASSERT_NE(bytes, nullptr);
    // Touches the last byte of the element, which has to be inside the page even at the largest
    // size, 32766.
    bytes[size - 1] = 7;
    EXPECT_EQ(db.alloc().unlock(a), 1);
    EXPECT_EQ(db.alloc().free(a), 1);
  }
}

TEST(HAllocManager, NewElementsAreZeroedAndKeepTheirBytesAcrossACommit) {
  TestDatabase db(8);
  const std::uint32_t a = db.alloc().alloc(40);
  std::uint8_t* bytes = db.alloc().lock(a);
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(bytes[i], 0) << i;
  std::memset(bytes, 0xAB, 40);
  // Marked dirty while still locked, so the new bytes are part of the flush that follows.
  db.alloc().setDirty(a);
  db.alloc().unlock(a);
  ASSERT_EQ(db.alloc().flush(), 1) << db.messages.text();

  // Allocated after the flush, so reopening has to undo it while a stays.
  const std::uint32_t b = db.alloc().alloc(40);
  db.reopen();
  bytes = db.alloc().lock(a);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[0], 0xAB);
  EXPECT_EQ(bytes[39], 0xAB);
  db.alloc().unlock(a);
  // b was not committed: it is handed out again.
  EXPECT_EQ(db.alloc().alloc(40), b);
}

TEST(HAllocManager, LockTrackingRefusesToFreeALockedElement) {
  // Lock tracking is on. Locks are counted: after two locks the element can be freed only after
  // two unlocks, and the dump shows the count of 2.
  TestDatabase db(10, true);
  const std::uint32_t a = db.alloc().alloc(16);
  ASSERT_NE(db.alloc().lock(a), nullptr);
  ASSERT_NE(db.alloc().lock(a), nullptr);
  EXPECT_EQ(db.alloc().free(a), 0);
  EXPECT_TRUE(db.said("Unable to delete locked element 0x"));
  HStringBuilder dump;
  db.alloc().dumpLocks(dump);
  EXPECT_NE(std::string(dump.text()).find("ALLOCMAN Lock "), std::string::npos);
  EXPECT_NE(std::string(dump.text()).find(") = 2\n"), std::string::npos);
  EXPECT_EQ(db.alloc().unlock(a), 1);
  EXPECT_EQ(db.alloc().free(a), 0);
  EXPECT_EQ(db.alloc().unlock(a), 1);
  EXPECT_EQ(db.alloc().free(a), 1);
  // An unlock without its lock must not release the page of other holders.
  const std::uint32_t b = db.alloc().alloc(16);
  const std::uint32_t c = db.alloc().alloc(16);
  ASSERT_NE(db.alloc().lock(b), nullptr);
  // b and c are of the same size class. The refused unlock of c must leave the lock on b in place,
  // which the refused free of b then shows.
  EXPECT_EQ(db.alloc().unlock(c), 0);
  EXPECT_EQ(db.alloc().free(b), 0);
  db.alloc().unlock(b);
}

TEST(HAllocManager, DetectsADoubleFreeAndBadAddresses) {
  // Address checks must give the same answers with lock tracking on and off.
  for (bool tracking : {true, false}) {
    TestDatabase db(10, tracking);
    const std::uint32_t a = db.alloc().alloc(12);
    const std::uint32_t b = db.alloc().alloc(12);
    ASSERT_EQ(db.alloc().free(a), 1);
    // Emptied so that the message found below comes from the second free.
    db.messages.reset();
    EXPECT_EQ(db.alloc().free(a), 0);
    EXPECT_TRUE(db.said("Invalid element address\n"));
    // a is handed out once only.
    EXPECT_EQ(db.alloc().alloc(12), a);
    EXPECT_NE(db.alloc().alloc(12), a);
    EXPECT_EQ(db.alloc().free(b), 1);

    // Element numbers past the page's 84 slots of 12 bytes.
    const std::uint32_t past = (a & ~0xFFu) | 84u;
    db.messages.reset();
    EXPECT_EQ(db.alloc().lock(past), nullptr);
    EXPECT_EQ(db.alloc().free(past), 0);
    EXPECT_EQ(db.alloc().unlock(past), 0);
    EXPECT_TRUE(db.said("Invalid element address\n"));
  }
}

TEST(HAllocManager, LogicalPageErrors) {
  TestDatabase db(8);
  db.messages.reset();
  EXPECT_EQ(db.alloc().lockPage(0), nullptr);
  EXPECT_TRUE(db.said("Invalid page number 0x0: free page\n"));
  // Page 5 is within the range of a new file but has not been handed out; 1000 lies beyond the
  // range. Neither can be freed.
  EXPECT_EQ(db.alloc().freePage(5), 0);
  EXPECT_TRUE(db.said("Invalid page number 0x5\n"));
  EXPECT_EQ(db.alloc().freePage(1000), 0);
  EXPECT_TRUE(db.said("Invalid page number 0x3E8\n"));
  EXPECT_EQ(db.alloc().unlockPage(1000), 0);

  const std::uint32_t p = db.alloc().newPage();
  std::uint8_t* bytes = db.alloc().lockPage(p);
  ASSERT_NE(bytes, nullptr);
  setWordAt(bytes, 7, 0x12345678u);
  EXPECT_EQ(db.alloc().setPageDirty(p), 1);
  EXPECT_EQ(db.alloc().unlockPage(p), 1);
  // The root is set before the flush, so one commit keeps both the page contents and the root
  // number.
  db.alloc().setRoot(p);
  ASSERT_EQ(db.alloc().flush(), 1);
  db.reopen();
  EXPECT_EQ(db.alloc().root(), p);
  bytes = db.alloc().lockPage(p);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(wordAt(bytes, 7), 0x12345678u);
  db.alloc().unlockPage(p);
  EXPECT_EQ(db.alloc().freePage(p), 1);
  // A second free of the page is refused, and the page is then handed out again by the next call.
  EXPECT_EQ(db.alloc().freePage(p), 0);
  EXPECT_EQ(db.alloc().newPage(), p);
}

TEST(HAllocManager, DamagedStructuresAreRefusedNotFollowed) {
  TestDatabase db(8);
  const std::uint32_t a = db.alloc().alloc(8);
  ASSERT_EQ(db.alloc().free(a), 1);
  // The free element's link is its first word: point it past every page.
  std::uint8_t* bytes = db.alloc().lock(a);
  setWordAt(bytes, 0, 0x7FFFFF00u);
  db.alloc().setDirty(a);
  db.alloc().unlock(a);
  // This call still succeeds, because a itself is sound; it takes the damaged link as the new head
  // of the free list. The next call meets that link and has to fail with a message.
  EXPECT_EQ(db.alloc().alloc(8), a);
  db.messages.reset();
  EXPECT_EQ(db.alloc().alloc(8), 0u);
  EXPECT_FALSE(std::string(db.messages.text()).empty());

  // An object page whose size class word is out of range in the file.
  const std::uint32_t b = db.alloc().alloc(20);
  // A 256-byte page has 64 words, so the slot takes 6 bits and the shift leaves the page number.
  // Going to the page store directly reaches the header word that element locks do not expose.
  const std::uint32_t page = b >> 6;
  std::uint8_t* raw = db.alloc().pageStore()->lockPage(page);
  ASSERT_NE(raw, nullptr);
  setWordAt(raw, 0, 5000);
  db.alloc().pageStore()->setDirty(page);
  db.alloc().pageStore()->unlockPage(page);
  ASSERT_EQ(db.alloc().flush(), 1);
  // Reopening makes the allocator read the damaged size class from the file.
  db.reopen();
  db.messages.reset();
  EXPECT_EQ(db.alloc().lock(b), nullptr);
  EXPECT_TRUE(db.said("Invalid element address\n"));
  EXPECT_EQ(db.alloc().free(b), 0);
}

TEST(HAllocManager, DamagedPageIndexChainDoesNotOpen) {
  TestDatabase db(7);
  ASSERT_TRUE(db.alloc().isOpen());
  // Page-index page W-3 links to itself.
  const std::uint32_t pageIndex = 29;
  std::uint8_t* raw = db.alloc().pageStore()->lockPage(pageIndex);
  ASSERT_NE(raw, nullptr);
  setWordAt(raw, 0, pageIndex);
  db.alloc().pageStore()->setDirty(pageIndex);
  db.alloc().pageStore()->unlockPage(pageIndex);
  ASSERT_EQ(db.alloc().flush(), 1);
  db.reopen();
  EXPECT_EQ(db.alloc().isOpen(), 0);
  // A manager that did not open must still answer calls, with 0 for both elements and pages.
  EXPECT_EQ(db.alloc().alloc(4), 0u);
  EXPECT_EQ(db.alloc().newPage(), 0u);
}

TEST(createFileStructure, MakesAFileThatOpensOrLeavesNone) {
  TempFolder folder;
  HStringBuilder messages;
  HPageFileOptions options;
  options.growthPauseMilliseconds = 0;
  options.commitPauseMilliseconds = 0;
  const std::string path = folder.file("new.db");
  ASSERT_EQ(createFileStructure(path.c_str(), 8, messages, options), 1) << messages.text();
  {
    HAllocManager manager(path.c_str(), options, messages);
    ASSERT_TRUE(manager.isOpen()) << messages.text();
    // 256-byte pages have 64 words, so the first logical page of a sound new file is 64 - 2 = 62.
    EXPECT_EQ(manager.newPage(), 62u);
  }
  // The folder "missing" does not exist, so the file cannot be created; the call must report this
  // and leave nothing behind.
  const std::string nowhere = folder.file("missing/new.db");
  EXPECT_EQ(createFileStructure(nowhere.c_str(), 8, messages, options), 0);
  EXPECT_NE(std::string(messages.text()).find("Unable to create file structure\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}
