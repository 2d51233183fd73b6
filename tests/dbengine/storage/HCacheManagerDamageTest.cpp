/*
 * Builds sound store files in a memory disk, overwrites chosen or random words in copies of them
 * and opens the results. One test plants a single contradiction per copy and demands a refusal;
 * the other accepts a refusal or an opening, as long as a refusal leaves a message. Files that
 * open are put to work, so damage the opening let through still meets the lock, allocate, free and
 * commit paths. Random choices come from fixed seeds, so a failing copy comes up again on the next
 * run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "TestStore.h"
#include "dbengine/storage/HCacheManager.h"
#include "tests/support/dataFileChecker.h"

// Damaged and hostile files: refused with a message or opened, never a hang
// or a read out of bounds (the native build runs this under the sanitizers).
// DBENGINE_DAMAGE_ROUNDS (default 1) multiplies the random copies tried.

using namespace dataFile;

namespace {
// A valid file with a few commits behind it: a grown page table, a second
// free-list page, several log pages, freed slots.
std::vector<std::uint8_t> validFile(int exponent) {
  auto disk = MemoryDisk::newFile(exponent);
  TestStore store(disk, testOptions(3, 8));
  std::vector<std::uint32_t> pages;
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 40; ++i) {
      std::uint32_t page = store.cache.newPage();
      if (page) writePattern(store.cache, page, static_cast<std::uint8_t>(i));
      pages.push_back(page);
    }
    // Round r frees indices r, r+5, r+10 and so on: round 1 takes 1, 6, ... 76 of 80. Indices
    // ending in 4 or 9 are never reached, so the last page, which becomes the user word, is still
    // in use at every commit.
    for (std::size_t i = static_cast<std::size_t>(round); i < pages.size(); i += 5) {
      if (pages[i]) store.cache.freePage(pages[i]);
      // Zero marks the entry as freed; a later round then can't free a number the store may have
      // handed out again.
      pages[i] = 0;
    }
    store.cache.setUserWord(pages.back());
    EXPECT_EQ(store.cache.commit(), 1) << store.text();
  }
  return disk->image;
}

// Opens the image and uses every page the store admits to.
void openAndWalk(const std::vector<std::uint8_t>& image) {
  auto disk = std::make_shared<MemoryDisk>();
  disk->image = image;
  TestStore store(disk, testOptions(3, 8));
  if (!store.cache.isOpen()) {
    EXPECT_FALSE(store.text().empty());
    return;
  }
  HStringBuilder ignored;
  const int tableSize = store.cache.dumpLocks(ignored);
  for (int page = 0; page < tableSize; ++page) {
    // A null lock is no failure here, since slots may be free or damaged; only a lock that was
    // granted is given back.
    if (store.cache.lockPage(static_cast<std::uint32_t>(page)))
      store.cache.unlockPage(static_cast<std::uint32_t>(page));
  }
  for (int i = 0; i < 5; ++i) {
    std::uint32_t page = store.cache.newPage();
    if (page) writePattern(store.cache, page, 0xAB);
  }
  // The user word may itself be damaged and name anything, so the result is ignored.
  store.cache.freePage(store.cache.userWord());
  // What the store wrote from damaged structures must also survive being read by a second store;
  // that one may refuse the file.
  if (store.cache.commit() == 1) {
    TestStore again(disk, testOptions(3, 8));
    if (again.cache.isOpen()) {
      EXPECT_GE(again.cache.dumpLocks(ignored), 0);
    }
  }
}

int damageRounds() {
  const char* knob = std::getenv("DBENGINE_DAMAGE_ROUNDS");
  int rounds = knob ? std::atoi(knob) : 1;
  // Text that isn't a number reads as 0 and, like a negative count, becomes 1, so the loop never
  // runs empty.
  return rounds > 0 ? rounds : 1;
}
}  // namespace

TEST(HCacheManager, RefusesInconsistentStructures) {
  const std::vector<std::uint8_t> valid = validFile(8);
  CheckedDataFile checked = checkDataFile(valid);
  ASSERT_TRUE(checked.ok()) << checked.problem;
  ASSERT_GE(checked.storePages.size(), 2u);
  const std::uint32_t firstUsed = checked.storePages.begin()->second;
  const std::uint32_t secondUsed = std::next(checked.storePages.begin())->second;
  // The damage has to go into the root record in force, as a change to the other one could go
  // unnoticed. The same holds for the index page pairs below, where a true result picks the second
  // copy.
  const int root =
      rootBIsCurrent(load32(&valid[kRootAOffset]), load32(&valid[kRootBOffset])) ? kRootBOffset : kRootAOffset;
  // The current copy of the first page-table index page.
  const std::uint32_t t0 = load32(&valid[kPageTableCopy0Offset]), t1 = load32(&valid[kPageTableCopy1Offset]);
  const std::uint32_t table = currentCopy(load32(&valid[t0 * 256]), load32(&valid[t1 * 256])) ? t1 : t0;
  const std::uint32_t f0 = load32(&valid[kFreeListCopy0Offset]), f1 = load32(&valid[kFreeListCopy1Offset]);
  const std::uint32_t freeList = currentCopy(load32(&valid[f0 * 256]), load32(&valid[f1 * 256])) ? f1 : f0;
  ASSERT_GT(checked.freeCount, 0u);

  struct Case {
    const char* what;
    std::size_t offset;
    std::uint32_t value;
    int words = 1;
  };
  // With 256-byte pages, 4 * 63 = 252 is the last word of the index page. The loop case keeps the
  // toggle bit, so the same copy stays current and only the link changes.
  const Case cases[] = {
      {"free-list entry names a page in use (double free)", freeList * 256 + 8, firstUsed},
      {"two store pages share a disk page", table * 256 + 4 * 63, secondUsed},
      {"store page on the header", table * 256 + 4 * 63, 0},
      {"store page past the next disk page", table * 256 + 4 * 63, checked.nextDiskPage},
      {"free count past the free list", static_cast<std::size_t>(root) + 8, 0x10000},
      {"next disk page past the file", static_cast<std::size_t>(root) + 4, 0x100000},
      {"free slot head on a page in use", static_cast<std::size_t>(root) + 12, 63},
      {"page table chain loops to itself", table * 256, (load32(&valid[table * 256]) & kToggleBit) | t0},
      {"index page on the header", kPageTableCopy0Offset, 0x7FFFFFFF},
      {"no page table", kPageTableCopy0Offset, 0, 2},
      {"no free list", kFreeListCopy0Offset, 0, 2},
      {"log chain loops", checked.logPages.back() * 256u, checked.logPages[0]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> image = valid;
    // Two words clear both copy numbers of a pair, at the offset and four bytes on.
    for (int w = 0; w < c.words; ++w) store32(c.value, &image[c.offset + 4 * static_cast<std::size_t>(w)]);
    auto disk = std::make_shared<MemoryDisk>();
    disk->image = image;
    TestStore store(disk, testOptions(3, 8));
    EXPECT_FALSE(store.cache.isOpen()) << c.what;
    EXPECT_FALSE(store.text().empty()) << c.what;
  }
  // A rollback over a page-table pair that names the header refuses the
  // file and leaves the header alone.
  std::vector<std::uint8_t> image = valid;
  store32(kLogStatusSwitching, &image[checked.logPages[0] * 256u + kLogStatusOffset]);
  store32(0, &image[kPageTableCopy0Offset]);
  // Taken after the damage, so a difference later can only come from the opening.
  const std::vector<std::uint8_t> header(image.begin(), image.begin() + kFixedHeaderBytes);
  auto disk = std::make_shared<MemoryDisk>();
  disk->image = image;
  TestStore store(disk, testOptions(3, 8));
  EXPECT_FALSE(store.cache.isOpen());
  EXPECT_EQ(std::vector<std::uint8_t>(disk->image.begin(), disk->image.begin() + kFixedHeaderBytes), header);
}

TEST(HCacheManager, RandomlyDamagedFilesNeverHangOrOverrun) {
  const int rounds = damageRounds();
  for (int exponent : {7, 8}) {
    const std::vector<std::uint8_t> valid = validFile(exponent);
    ASSERT_TRUE(checkDataFile(valid).ok());
    const std::uint32_t pages = static_cast<std::uint32_t>(valid.size() >> exponent);
    std::mt19937 random(static_cast<unsigned>(exponent));
    for (int copy = 0; copy < 300 * rounds; ++copy) {
      std::vector<std::uint8_t> image = valid;
      const int damages = 1 + static_cast<int>(random() % 4);
      for (int d = 0; d < damages; ++d) {
        // Mostly words in the structural pages (header, index pages, log),
        // with values that look like page numbers, flags or garbage.
        const std::size_t word = random() % 3 == 0 ? 7 + random() % 15 : random() % (image.size() / 4);
        std::uint32_t value;
        switch (random() % 5) {
          case 0: value = random(); break;
          // Reaches up to four pages past the end, to try numbers just out of range.
          case 1: value = random() % (pages + 4); break;
          case 2: value = load32(&image[word * 4]) ^ (1u << (random() % 32)); break;
          case 3: value = random() % 2 ? 0xFFFFFFFFu : 0x7FFFFFFFu; break;
          default: value = kLogStatusSwitching; break;
        }
        store32(value, &image[word * 4]);
      }
      // One copy in ten is also cut short, possibly in mid-page or down to nothing.
      if (random() % 10 == 0) image.resize(random() % image.size());
      openAndWalk(image);
      if (HasFailure()) {
        ADD_FAILURE() << "exponent " << exponent << ", copy " << copy;
        return;
      }
    }
  }
}
