#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "TestStore.h"
#include "dbengine/storage/HCacheManager.h"
#include "tests/support/dataFileChecker.h"

// Crash safety of the page store. A workload of commits runs over a disk in
// memory that records every write and flush. Then, for every write of the
// workload, the disk is rebuilt as a crash at that write could leave it:
// everything up to the last flush, then all, none or a random part of the
// writes since, and the write itself torn (per 512-byte sector, per word
// for 128-byte pages). Every such image must open and hold exactly the
// state before or after the commit in progress, and "after" once that commit
// had returned.
//
// DBENGINE_CRASH_ROUNDS (default 1) repeats every crash point with other
// random choices, for a longer run than CI's.

namespace {
struct State {
  std::map<std::uint32_t, std::uint32_t> versions;  // store page -> version of its bytes
  std::uint32_t userWord = 0;
};

std::vector<std::uint8_t> pageContent(std::uint32_t page, std::uint32_t version, int size) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  for (int k = 0; k < size; ++k)
    bytes[static_cast<std::size_t>(k)] =
        static_cast<std::uint8_t>(page * 31 + version * 7 + static_cast<std::uint32_t>(k));
  return bytes;
}

struct Recording {
  int exponent = 0;
  std::vector<std::uint8_t> base;
  std::vector<MemoryDisk::Operation> operations;
  std::vector<State> states;             // states[0]: before the first commit
  std::vector<std::size_t> commitStart;  // operation index when commit i+1 began
  std::vector<std::size_t> commitEnd;    // operation index when it returned
};

HPageFileOptions crashOptions() { return testOptions(3, 8); }

// Random work between commits: new pages, rewrites, frees, the user word.
// The recording starts before the store opens `start`, so that a recovery
// the open runs is recorded too; `initial` is the state `start` holds.
Recording record(int exponent, unsigned seed, int commits, const std::vector<std::uint8_t>& start,
                 const State& initial) {
  Recording out;
  out.exponent = exponent;
  auto disk = std::make_shared<MemoryDisk>();
  disk->image = start;
  out.base = disk->image;
  disk->recording = true;
  TestStore store(disk, crashOptions());
  EXPECT_TRUE(store.cache.isOpen()) << store.text();
  std::mt19937 random(seed);
  State state = initial;
  out.states.push_back(state);
  std::uint32_t version = 1;
  const int size = store.cache.pageSize();
  auto write = [&](std::uint32_t page) {
    std::uint8_t* bytes = store.cache.lockPage(page);
    EXPECT_NE(bytes, nullptr) << store.text();
    if (!bytes) return;
    std::vector<std::uint8_t> content = pageContent(page, version, size);
    std::memcpy(bytes, content.data(), content.size());
    store.cache.setDirty(page);
    store.cache.unlockPage(page);
    state.versions[page] = version++;
  };
  for (int c = 0; c < commits; ++c) {
    const int steps = 1 + static_cast<int>(random() % 12);
    for (int s = 0; s < steps; ++s) {
      const unsigned choice = random() % 10;
      if (choice < 5 || state.versions.empty()) {
        std::uint32_t page = store.cache.newPage();
        EXPECT_NE(page, 0u) << store.text();
        if (page) write(page);
      } else if (choice < 8) {
        auto it = std::next(state.versions.begin(), static_cast<long>(random() % state.versions.size()));
        write(it->first);
      } else {
        auto it = std::next(state.versions.begin(), static_cast<long>(random() % state.versions.size()));
        EXPECT_EQ(store.cache.freePage(it->first), 1) << store.text();
        state.versions.erase(it);
      }
    }
    if (random() % 3 == 0) {
      state.userWord = random();
      store.cache.setUserWord(state.userWord);
    }
    out.commitStart.push_back(disk->operations.size());
    EXPECT_EQ(store.cache.commit(), 1) << store.text();
    out.commitEnd.push_back(disk->operations.size());
    out.states.push_back(state);
  }
  out.operations = disk->operations;
  return out;
}

void apply(std::vector<std::uint8_t>& image, std::int64_t offset, const std::uint8_t* bytes, std::size_t count) {
  const std::size_t end = static_cast<std::size_t>(offset) + count;
  if (image.size() < end) image.resize(end, 0);
  std::memcpy(image.data() + offset, bytes, count);
}

// The write torn: each sector of it (aligned on the disk) reaches the disk
// or not.
void applyTorn(std::vector<std::uint8_t>& image, const MemoryDisk::Operation& op, int sector, std::mt19937& random) {
  std::int64_t at = op.offset;
  const std::int64_t end = op.offset + static_cast<std::int64_t>(op.bytes.size());
  while (at < end) {
    const std::int64_t sectorEnd = std::min(end, (at / sector + 1) * sector);
    if (random() % 2) apply(image, at, op.bytes.data() + (at - op.offset), static_cast<std::size_t>(sectorEnd - at));
    at = sectorEnd;
  }
}

bool matches(const CheckedDataFile& checked, const std::vector<std::uint8_t>& image, const State& state) {
  if (checked.userWord != state.userWord || checked.storePages.size() != state.versions.size()) return false;
  const int size = 1 << checked.exponent;
  for (const auto& [page, version] : state.versions) {
    if (checked.pageBytes(image, page) != pageContent(page, version, size)) return false;
  }
  return true;
}

int crashRounds() {
  const char* knob = std::getenv("DBENGINE_CRASH_ROUNDS");
  int rounds = knob ? std::atoi(knob) : 1;
  return rounds > 0 ? rounds : 1;
}

// Returns the number of crash points tried.
int crashEveryWrite(const Recording& run, unsigned seed) {
  const int sector = run.exponent == 7 ? 4 : 512;
  const auto& ops = run.operations;
  int points = 0;
  std::mt19937 random(seed);
  std::size_t lastFlush = 0;  // operations before this index are durable
  for (std::size_t c = 0; c < ops.size(); ++c) {
    if (ops[c].flush) {
      lastFlush = c + 1;
      continue;
    }
    std::size_t returned = 0;
    while (returned < run.commitEnd.size() && run.commitEnd[returned] <= c) ++returned;
    const bool inCommit = returned < run.commitStart.size() && c >= run.commitStart[returned];
    for (int mode = 0; mode < 3; ++mode) {
      std::vector<std::uint8_t> image = run.base;
      for (std::size_t i = 0; i < lastFlush; ++i) {
        if (!ops[i].flush) apply(image, ops[i].offset, ops[i].bytes.data(), ops[i].bytes.size());
      }
      for (std::size_t i = lastFlush; i < c; ++i) {
        if (ops[i].flush) continue;
        if (mode == 0 || (mode == 2 && random() % 2))
          apply(image, ops[i].offset, ops[i].bytes.data(), ops[i].bytes.size());
      }
      applyTorn(image, ops[c], sector, random);
      ++points;

      auto disk = std::make_shared<MemoryDisk>();
      disk->image = image;
      const std::string where = "exponent " + std::to_string(run.exponent) + ", write " + std::to_string(c) +
                                ", mode " + std::to_string(mode);
      {
        TestStore store(disk, crashOptions());
        if (!store.cache.isOpen()) {
          ADD_FAILURE() << where << ": " << store.text();
          return points;
        }
      }
      CheckedDataFile checked = checkDataFile(disk->image);
      if (!checked.ok()) {
        ADD_FAILURE() << where << ": " << checked.problem;
        return points;
      }
      const bool before = matches(checked, disk->image, run.states[returned]);
      const bool after = inCommit && matches(checked, disk->image, run.states[returned + 1]);
      if (!before && !after) {
        ADD_FAILURE() << where << ": neither the state before nor after commit " << returned + 1;
        return points;
      }
      // The recovered file goes on working.
      TestStore store(disk, crashOptions());
      std::uint32_t page = store.cache.newPage();
      if (page == 0 || !writePattern(store.cache, page, 0xEE) || store.cache.commit() != 1) {
        ADD_FAILURE() << where << ": the recovered file does not take a commit: " << store.text();
        return points;
      }
      CheckedDataFile again = checkDataFile(disk->image);
      if (!again.ok()) {
        ADD_FAILURE() << where << ": after a commit on the recovered file: " << again.problem;
        return points;
      }
    }
  }
  return points;
}
}  // namespace

TEST(HCacheManager, EveryCrashPointRecovers) {
  const int rounds = crashRounds();
  int points = 0;
  struct Case {
    int exponent;
    unsigned seed;
    int commits;
  };
  // 128-byte pages tear per word and fill index pages and the log quickly;
  // 1024-byte pages tear per sector.
  const Case cases[] = {{7, 11, 24}, {10, 23, 16}};
  for (const Case& c : cases) {
    Recording run = record(c.exponent, c.seed, c.commits, MemoryDisk::newFile(c.exponent)->image, State());
    ASSERT_FALSE(HasFailure());
    for (int round = 0; round < rounds; ++round) {
      points += crashEveryWrite(run, c.seed * 1000 + static_cast<unsigned>(round));
      ASSERT_FALSE(HasFailure()) << "after " << points << " crash points";
    }
  }
  std::printf("crash points tried: %d (%d round(s))\n", points, rounds);
  EXPECT_GE(points, 1000);
}

// Crashes after a crash: a file left in the middle of a commit (status
// "switching") is opened, which rolls back, and work goes on; every write
// from the rollback on is a crash point again.
TEST(HCacheManager, EveryCrashAfterARollbackRecovers) {
  const int rounds = crashRounds();
  int points = 0;
  Recording first = record(7, 5, 12, MemoryDisk::newFile(7)->image, State());
  ASSERT_FALSE(HasFailure());
  for (std::size_t commit : {std::size_t{2}, std::size_t{6}, std::size_t{10}}) {
    // Everything up to the status 0 of that commit reached the disk.
    const std::size_t end = first.commitEnd[commit];
    std::size_t idle = first.commitStart[commit];
    for (std::size_t i = first.commitStart[commit]; i < end; ++i) {
      const MemoryDisk::Operation& op = first.operations[i];
      if (!op.flush && op.bytes.size() == 4 && dataFile::load32(op.bytes.data()) == dataFile::kLogStatusIdle) idle = i;
    }
    std::vector<std::uint8_t> interrupted = crashedDisk(first.base, first.operations, idle)->image;
    ASSERT_EQ(dataFile::load32(&interrupted[5 * 128 + dataFile::kLogStatusOffset]), dataFile::kLogStatusSwitching);
    Recording run = record(7, 100 + static_cast<unsigned>(commit), 6, interrupted, first.states[commit]);
    ASSERT_FALSE(HasFailure());
    for (int round = 0; round < rounds; ++round) {
      points += crashEveryWrite(run, 7000 + static_cast<unsigned>(commit * 100) + static_cast<unsigned>(round));
      ASSERT_FALSE(HasFailure()) << "after " << points << " crash points";
    }
  }
  std::printf("crash points after a rollback tried: %d (%d round(s))\n", points, rounds);
}
