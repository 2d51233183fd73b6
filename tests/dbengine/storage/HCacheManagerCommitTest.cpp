#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "TestStore.h"
#include "dbengine/storage/HCacheManager.h"
#include "tests/support/dataFileChecker.h"

using namespace dataFile;

namespace {
constexpr std::int64_t kStatusAt = 5 * 256 + kLogStatusOffset;  // first log page of a new file, W = 64

struct Committed {
  std::vector<std::uint8_t> image;  // before the interrupted commit
  CheckedDataFile checked;
};

// A file with one committed page (0x11) and a recorded, complete second
// commit that changes it (0x22), adds pages and frees none.
struct TwoCommits {
  explicit TwoCommits(int extraPages = 3, int exponent = 8) : disk(MemoryDisk::newFile(exponent)) {
    {
      TestStore store(disk, testOptions(4, 16));
      page = store.cache.newPage();
      writePattern(store.cache, page, 0x11);
      store.cache.setUserWord(page);
      EXPECT_EQ(store.cache.commit(), 1) << store.text();
    }
    before.image = disk->image;
    before.checked = checkDataFile(before.image);
    TestStore store(disk, testOptions(4, 16));
    writePattern(store.cache, page, 0x22);
    for (int i = 0; i < extraPages; ++i) {
      std::uint32_t extra = store.cache.newPage();
      writePattern(store.cache, extra, 0x33);
      added.push_back(extra);
    }
    disk->recording = true;
    EXPECT_EQ(store.cache.commit(), 1) << store.text();
    disk->recording = false;
  }
  std::shared_ptr<MemoryDisk> disk;
  std::uint32_t page = 0;
  std::vector<std::uint32_t> added;
  Committed before;
};

}  // namespace

TEST(HCacheManager, CommitsAlternateTheRootRecords) {
  auto disk = MemoryDisk::newFile(8);
  TestStore store(disk);
  // Nothing changed: the log (both counts 0), the status words and a root
  // are written all the same.
  disk->recording = true;
  ASSERT_EQ(store.cache.commit(), 1);
  EXPECT_TRUE(rootBIsCurrent(disk->word(kRootAOffset), disk->word(kRootBOffset)));
  EXPECT_EQ(disk->word(kStatusAt), kLogStatusIdle);
  EXPECT_EQ(disk->word(5 * 256 + 8), 0u);
  EXPECT_EQ(disk->word(5 * 256 + 12), 0u);
  EXPECT_LT(findWordWrite(disk->operations, kStatusAt, kLogStatusSwitching), disk->operations.size());
  ASSERT_EQ(store.cache.commit(), 1);
  EXPECT_FALSE(rootBIsCurrent(disk->word(kRootAOffset), disk->word(kRootBOffset)));
  EXPECT_EQ(disk->word(5 * 256 + 8), kLogRootBBit);  // B's toggle was 1 before the second commit
  CheckedDataFile checked = checkDataFile(disk->image);
  EXPECT_TRUE(checked.ok()) << checked.problem;
}

TEST(HCacheManager, CommitWritesInADurableOrder) {
  TwoCommits run;
  const auto& ops = run.disk->operations;
  const std::size_t switching = findWordWrite(ops, kStatusAt, kLogStatusSwitching);
  const std::size_t idle = findWordWrite(ops, kStatusAt, kLogStatusIdle);
  ASSERT_LT(switching, ops.size());
  ASSERT_LT(idle, ops.size());
  // Every log page and data page is flushed before the status that lets
  // recovery act on the log can reach the disk.
  ASSERT_GT(switching, 0u);
  EXPECT_TRUE(ops[switching - 1].flush);
  EXPECT_TRUE(ops[switching + 1].flush);
  // Index pages and the root are flushed before the status returns to 0.
  EXPECT_TRUE(ops[idle - 1].flush);
  EXPECT_TRUE(ops[idle + 1].flush);
  CheckedDataFile checked = checkDataFile(run.disk->image);
  ASSERT_TRUE(checked.ok()) << checked.problem;
}

// A growth takes its settling pause but leaves flushing to the commit: no
// committed state refers to the new pages before it.
TEST(HCacheManager, FlushesPerCommitNotPerGrowth) {
  auto disk = MemoryDisk::newFile(8);
  TestStore store(disk, testOptions(10, 16));
  int flushes = disk->flushes;
  int pauses = disk->pauses;
  ASSERT_NE(store.cache.newPage(), 0u);  // the first page grows the file
  EXPECT_EQ(disk->flushes - flushes, 0);
  EXPECT_EQ(disk->pauses - pauses, 1);
  flushes = disk->flushes;
  for (int i = 0; i < 5; ++i) ASSERT_NE(store.cache.newPage(), 0u);  // no growth
  EXPECT_EQ(disk->flushes - flushes, 0);
  ASSERT_EQ(store.cache.commit(), 1);
  // After the log, after the switching status, after the root and after
  // the status 0; then the settling pause, which writes nothing.
  EXPECT_EQ(disk->flushes - flushes, 4);
  flushes = disk->flushes;
  pauses = disk->pauses;
  ASSERT_EQ(store.cache.commit(), 1);
  EXPECT_EQ(disk->flushes - flushes, 4);
  EXPECT_EQ(disk->pauses - pauses, 1);
}

TEST(HCacheManager, InterruptedCommitRollsBack) {
  // 70 new pages also append a page-table index page, which the restored
  // chain no longer links: its log entry is past the chain's end.
  for (int extraPages : {3, 70}) {
    TwoCommits run(extraPages);
    const auto& ops = run.disk->operations;
    const std::size_t switching = findWordWrite(ops, kStatusAt, kLogStatusSwitching);
    const std::size_t idle = findWordWrite(ops, kStatusAt, kLogStatusIdle);
    // Every crash from the switching status to just before the status 0.
    for (std::size_t count = switching + 1; count <= idle; ++count) {
      auto crashed = crashedDisk(run.before.image, ops, count);
      ASSERT_EQ(crashed->word(kStatusAt), kLogStatusSwitching);
      crashed->recording = true;
      TestStore store(crashed);
      ASSERT_TRUE(store.cache.isOpen()) << count << " " << store.text();
      EXPECT_EQ(crashed->word(kStatusAt), kLogStatusSwitching) << count;
      // The restored toggles are flushed before anything else happens.
      ASSERT_FALSE(crashed->operations.empty());
      EXPECT_TRUE(crashed->operations.back().flush) << count;
      EXPECT_EQ(firstByte(store.cache, run.page), 0x11) << count;
      EXPECT_EQ(store.cache.userWord(), run.page);
      for (std::uint32_t page : run.added) EXPECT_EQ(store.cache.lockPage(page), nullptr) << count;
      CheckedDataFile checked = checkDataFile(crashed->image);
      ASSERT_TRUE(checked.ok()) << count << " " << checked.problem;
      EXPECT_EQ(checked.nextDiskPage, run.before.checked.nextDiskPage);
      EXPECT_EQ(checked.freeCount, run.before.checked.freeCount);
      EXPECT_EQ(checked.storePages, run.before.checked.storePages);
    }
  }
}

TEST(HCacheManager, RollbackHandsOutTheInterruptedPagesAgain) {
  TwoCommits run;
  const auto& ops = run.disk->operations;
  auto crashed = crashedDisk(run.before.image, ops, findWordWrite(ops, kStatusAt, kLogStatusIdle));
  auto dataWrites = [](const std::vector<MemoryDisk::Operation>& operations) {
    std::vector<std::int64_t> offsets;
    for (const MemoryDisk::Operation& op : operations) {
      if (!op.flush && op.bytes.size() == 256 && (op.bytes[0] == 0x22 || op.bytes[0] == 0x33))
        offsets.push_back(op.offset);
    }
    std::sort(offsets.begin(), offsets.end());
    return offsets;
  };
  // The same work again after the rollback lands on the same disk pages:
  // the interrupted commit's pages are free again.
  TestStore store(crashed, testOptions(4, 16));
  ASSERT_TRUE(store.cache.isOpen()) << store.text();
  writePattern(store.cache, run.page, 0x22);
  for (int i = 0; i < 3; ++i) writePattern(store.cache, store.cache.newPage(), 0x33);
  crashed->recording = true;
  ASSERT_EQ(store.cache.commit(), 1) << store.text();
  EXPECT_EQ(dataWrites(crashed->operations), dataWrites(ops));
  EXPECT_EQ(dataWrites(ops).size(), 4u);
  CheckedDataFile checked = checkDataFile(crashed->image);
  EXPECT_TRUE(checked.ok()) << checked.problem;
}

TEST(HCacheManager, OpenHandlesEveryLogStatus) {
  // "Switching" undoes the commit the log describes: the first one, which
  // created the page.
  struct Case {
    std::uint32_t status;
    bool readOnly;
    bool opens;
    std::uint32_t after;
    const char* message;
    int firstByte;
  };
  const Case cases[] = {{kLogStatusIdle, false, true, kLogStatusIdle, "", 0x11},
                        {kLogStatusWritten, false, true, kLogStatusIdle, "", 0x11},
                        {kLogStatusSwitching, false, true, kLogStatusSwitching, "", -1},
                        {1, false, false, 1, "Unknown log status\n", 0},
                        {0x12345678, false, false, 0x12345678, "Unknown log status\n", 0},
                        {kLogStatusIdle, true, true, kLogStatusIdle, "", 0x11},
                        {kLogStatusWritten, true, false, kLogStatusWritten, "Can't write to log\n", 0},
                        {kLogStatusSwitching, true, false, kLogStatusSwitching, "Can't write to file\n", 0}};
  TwoCommits run;
  for (const Case& c : cases) {
    auto disk = std::make_shared<MemoryDisk>();
    disk->image = run.before.image;
    disk->setWord(kStatusAt, c.status);
    TestStore store(disk, testOptions(4, 16, c.readOnly));
    EXPECT_EQ(store.cache.isOpen() != 0, c.opens) << std::hex << c.status;
    EXPECT_EQ(store.text(), c.message) << std::hex << c.status;
    EXPECT_EQ(disk->word(kStatusAt), c.after) << std::hex << c.status;
    if (c.opens) {
      EXPECT_EQ(firstByte(store.cache, run.page), c.firstByte) << std::hex << c.status;
    }
  }
}

TEST(HCacheManager, ALongLogTakesPagesFromTheEnd) {
  // W = 32: the first log page holds 28 entries; 29 changed page-table pages
  // need a second one.
  auto disk = MemoryDisk::newFile(7);
  std::vector<std::uint32_t> pages;
  {
    TestStore store(disk, testOptions(4, 30));
    for (int i = 0; i < 29 * 30; ++i) {
      std::uint32_t page = store.cache.newPage();
      ASSERT_NE(page, 0u) << store.text();
      pages.push_back(page);
    }
    const std::uint32_t nextBefore = static_cast<std::uint32_t>(disk->image.size() / 128);
    ASSERT_EQ(store.cache.commit(), 1) << store.text();
    CheckedDataFile checked = checkDataFile(disk->image);
    ASSERT_TRUE(checked.ok()) << checked.problem;
    ASSERT_GE(checked.logPages.size(), 2u);
    EXPECT_GE(checked.logPages[1], nextBefore);
    for (std::size_t i = 0; i < pages.size(); i += 7) ASSERT_EQ(store.cache.freePage(pages[i]), 1);
    ASSERT_EQ(store.cache.commit(), 1) << store.text();
    ASSERT_EQ(store.cache.commit(), 1) << store.text();
    CheckedDataFile again = checkDataFile(disk->image);
    ASSERT_TRUE(again.ok()) << again.problem;
    EXPECT_EQ(again.logPages, checked.logPages);
  }
  TestStore store(disk, testOptions(4, 30));
  ASSERT_TRUE(store.cache.isOpen()) << store.text();
}

TEST(HCacheManager, LogPagesOfAnInterruptedCommitStayLogPages) {
  // The interrupted commit grows the log past the end of the file; after the
  // rollback the restored root no longer counts those pages.
  auto disk = MemoryDisk::newFile(7);
  std::vector<std::uint8_t> base;
  {
    TestStore store(disk, testOptions(4, 30));
    ASSERT_EQ(store.cache.commit(), 1);
    base = disk->image;
    for (int i = 0; i < 29 * 30; ++i) ASSERT_NE(store.cache.newPage(), 0u);
    disk->recording = true;
    ASSERT_EQ(store.cache.commit(), 1);
  }
  const std::int64_t statusAt = 5 * 128 + kLogStatusOffset;
  const std::size_t idle = findWordWrite(disk->operations, statusAt, kLogStatusIdle);
  ASSERT_LT(idle, disk->operations.size());
  // Replay from the image before the growth: every write of the session was
  // recorded from the commit on only, so start from the grown file instead.
  auto crashed = crashedDisk(disk->image, {}, 0);
  crashed->image = base;
  crashed->image.resize(disk->image.size(), 0);
  // Bring in everything the session wrote before its commit (growth, zero
  // pages) by copying the final image's pages that the commit did not touch.
  std::vector<bool> touched(disk->image.size() / 128, false);
  for (const MemoryDisk::Operation& op : disk->operations) {
    if (!op.flush) touched[static_cast<std::size_t>(op.offset / 128)] = true;
  }
  for (std::size_t p = 6; p < touched.size(); ++p) {
    if (!touched[p]) std::memcpy(crashed->image.data() + p * 128, disk->image.data() + p * 128, 128);
  }
  crashed = crashedDisk(crashed->image, disk->operations, idle);
  CheckedDataFile logged = checkDataFile(disk->image);
  ASSERT_GE(logged.logPages.size(), 2u);
  {
    TestStore store(crashed, testOptions(4, 30));
    ASSERT_TRUE(store.cache.isOpen()) << store.text();
    for (int i = 0; i < 40 * 30; ++i) {
      std::uint32_t page = store.cache.newPage();
      ASSERT_NE(page, 0u) << store.text();
      ASSERT_TRUE(writePattern(store.cache, page, 0x5C));
    }
    ASSERT_EQ(store.cache.commit(), 1) << store.text();
  }
  CheckedDataFile checked = checkDataFile(crashed->image);
  ASSERT_TRUE(checked.ok()) << checked.problem;
  for (std::uint32_t logPage : logged.logPages) {
    EXPECT_NE(std::find(checked.logPages.begin(), checked.logPages.end(), logPage), checked.logPages.end()) << logPage;
  }
}

TEST(HCacheManager, ACommitAfterARollbackClearsTheOldLogFirst) {
  TwoCommits run;
  const auto& ops = run.disk->operations;
  auto crashed = crashedDisk(run.before.image, ops, findWordWrite(ops, kStatusAt, kLogStatusIdle));
  TestStore store(crashed, testOptions(4, 16));
  ASSERT_TRUE(store.cache.isOpen()) << store.text();
  ASSERT_TRUE(writePattern(store.cache, run.page, 0x55));
  crashed->recording = true;
  ASSERT_EQ(store.cache.commit(), 1) << store.text();
  // The old log still says "switching": a torn write of the new one must not
  // be read with that mark, so the status goes to 0 (flushed) before the new
  // log is written.
  const std::size_t cleared = findWordWrite(crashed->operations, kStatusAt, kLogStatusIdle);
  ASSERT_LT(cleared + 1, crashed->operations.size());
  EXPECT_TRUE(crashed->operations[cleared + 1].flush);
  for (std::size_t i = 0; i < cleared; ++i) {
    EXPECT_NE(crashed->operations[i].offset, 5 * 256) << "log page written before the status was cleared";
  }
  EXPECT_EQ(crashed->word(kStatusAt), kLogStatusIdle);
}

TEST(HCacheManager, FailedCommitLeavesTheStoreBadAndTheFileRecoverable) {
  TwoCommits probe;
  const std::size_t total = probe.disk->operations.size();
  // Fail each write of the second commit in turn (writes only; flushes are
  // counted separately).
  int writesInCommit = 0;
  for (const MemoryDisk::Operation& op : probe.disk->operations) writesInCommit += op.flush ? 0 : 1;
  ASSERT_GT(total, 0u);
  for (int failing = 0; failing < writesInCommit; ++failing) {
    auto disk = MemoryDisk::newFile(8);
    std::uint32_t page;
    {
      TestStore store(disk, testOptions(4, 16));
      page = store.cache.newPage();
      writePattern(store.cache, page, 0x11);
      ASSERT_EQ(store.cache.commit(), 1);
    }
    {
      TestStore store(disk, testOptions(4, 16));
      writePattern(store.cache, page, 0x22);
      for (int i = 0; i < 3; ++i) writePattern(store.cache, store.cache.newPage(), 0x33);
      disk->failingWrite = disk->writes + failing;
      EXPECT_EQ(store.cache.commit(), 0) << failing;
      EXPECT_FALSE(store.text().empty()) << failing;
      if (!store.cache.isOpen()) {
        store.messages.reset();
        EXPECT_EQ(store.cache.lockPage(page), nullptr);
        EXPECT_EQ(store.text(), "Bad database\n");
      }
    }
    disk->failingWrite = -1;
    TestStore store(disk, testOptions(4, 16));
    ASSERT_TRUE(store.cache.isOpen()) << failing << " " << store.text();
    EXPECT_EQ(firstByte(store.cache, page), 0x11) << failing;
    CheckedDataFile checked = checkDataFile(disk->image);
    EXPECT_TRUE(checked.ok()) << failing << " " << checked.problem;
  }
}
