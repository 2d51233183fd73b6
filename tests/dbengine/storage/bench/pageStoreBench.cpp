// The page store at page level: locking cached and uncached pages, and the
// cost of a durable commit of N changed pages on a real file (pauses at 0),
// beside SQLite committing N changed rows of about a page each with the same
// page size, cache and synchronous writes. The row-level comparison (rows,
// indexes, ordered walks) belongs to the layers above.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dbengine/storage/HCacheManager.h"
#include "dbengine/storage/HDataFileCreator.h"
#include "foundation/text/HStringBuilder.h"

namespace {
constexpr int kExponent = 10;  // 1024-byte pages, as the setup program's larger file
constexpr int kPageBytes = 1 << kExponent;

std::string benchPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("pagestore-bench-") + name)).string();
}

// The pauses are set to zero, so the timings hold the work of the store and not a configured wait.
HPageFileOptions benchOptions(int slots) {
  HPageFileOptions options;
  options.cacheSlots = slots;
  options.growthPauseMilliseconds = 0;
  options.commitPauseMilliseconds = 0;
  return options;
}

// A file holding `pages` committed store pages.
std::vector<std::uint32_t> makeFile(const std::string& path, int pages) {
  {
    // The block ends the creator's life before the cache opens the same path.
    HDataFileCreator creator(path.c_str());
    creator.create(kExponent);
  }
  HPageFileOptions options = benchOptions(16);
  HStringBuilder messages;
  HCacheManager cache(path.c_str(), options, messages);
  std::vector<std::uint32_t> numbers;
  for (int i = 0; i < pages; ++i) {
    // The numbers handed out are kept because they are not a plain count: with 256 words to a
    // page, numbers such as 256 and 257 name no store page.
    std::uint32_t page = cache.newPage();
    std::uint8_t* bytes = cache.lockPage(page);
    std::memset(bytes, i & 0xFF, kPageBytes);
    cache.setDirty(page);
    cache.unlockPage(page);
    numbers.push_back(page);
  }
  cache.commit();
  return numbers;
}

// The ratio of slots to pages picks the case. With 1024 slots the 1000 pages fit in the cache;
// with 10 slots for 4000 pages a random page is present about once in 400 locks.
void lockPages(benchmark::State& state, int slots, int pages, const char* name) {
  const std::string path = benchPath(name);
  std::vector<std::uint32_t> numbers = makeFile(path, pages);
  HPageFileOptions options = benchOptions(slots);
  HStringBuilder messages;
  HCacheManager cache(path.c_str(), options, messages);
  // A fixed seed gives the same page sequence on each run, which keeps runs comparable.
  std::mt19937 random(1);
  long sum = 0;
  for (auto _ : state) {
    std::uint32_t page = numbers[random() % numbers.size()];
    std::uint8_t* bytes = cache.lockPage(page);
    // Adding up a byte of each page, and handing the sum to DoNotOptimize, stops the compiler from
    // dropping the read.
    sum += bytes[17];
    cache.unlockPage(page);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
  std::filesystem::remove(path);
}

void BM_PageStoreLockCached(benchmark::State& state) { lockPages(state, 1024, 1000, "cached"); }
BENCHMARK(BM_PageStoreLockCached);

void BM_PageStoreLockUncached(benchmark::State& state) { lockPages(state, 10, 4000, "uncached"); }
BENCHMARK(BM_PageStoreLockUncached);

void BM_PageStoreCommit(benchmark::State& state) {
  const int changed = static_cast<int>(state.range(0));
  const std::string path = benchPath("commit");
  std::vector<std::uint32_t> numbers = makeFile(path, 256);
  // With 1024 slots the 256 pages fit in the cache together, so the loop is about commits and not
  // about making room.
  HPageFileOptions options = benchOptions(1024);
  HStringBuilder messages;
  HCacheManager cache(path.c_str(), options, messages);
  int round = 0;
  for (auto _ : state) {
    for (int i = 0; i < changed; ++i) {
      // Walks the 256 pages in a ring. With 64 changes, round 0 takes indexes 0 to 63, round 3
      // takes 192 to 255 and round 4 starts at 0 again.
      std::uint32_t page = numbers[static_cast<std::size_t>((round * changed + i) % 256)];
      std::uint8_t* bytes = cache.lockPage(page);
      bytes[0] = static_cast<std::uint8_t>(round);
      cache.setDirty(page);
      cache.unlockPage(page);
    }
    if (cache.commit() != 1) state.SkipWithError(messages.text());
    ++round;
  }
  // One item is one commit, whatever its number of pages, so the time per item at 64 is for the
  // whole batch.
  state.SetItemsProcessed(state.iterations());
  std::filesystem::remove(path);
}
BENCHMARK(BM_PageStoreCommit)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);

void exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void BM_SqliteCommit(benchmark::State& state) {
  const int changed = static_cast<int>(state.range(0));
  const std::string path = benchPath("sqlite");
  // A file left from an earlier run would make CREATE TABLE fail and keep its old rows.
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  // The page size has to be set before the first table is written; after that SQLite keeps the
  // size the file has.
  exec(db, "PRAGMA page_size=1024");
  exec(db, "PRAGMA cache_size=1024");
  exec(db, "PRAGMA synchronous=FULL");
  exec(db, "CREATE TABLE pages(id INTEGER PRIMARY KEY, body BLOB)");
  // A row of 900 bytes fills most of a 1024-byte page, as a store page does.
  std::vector<std::uint8_t> body(900, 7);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO pages VALUES(?, ?)", -1, &insert, nullptr);
  exec(db, "BEGIN");
  for (int i = 0; i < 256; ++i) {
    sqlite3_bind_int(insert, 1, i);
    // SQLITE_STATIC means SQLite reads the vector in place, so body must stay alive and unresized
    // until the step is done.
    sqlite3_bind_blob(insert, 2, body.data(), static_cast<int>(body.size()), SQLITE_STATIC);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  exec(db, "COMMIT");
  sqlite3_finalize(insert);
  sqlite3_stmt* update = nullptr;
  sqlite3_prepare_v2(db, "UPDATE pages SET body = ? WHERE id = ?", -1, &update, nullptr);
  int round = 0;
  for (auto _ : state) {
    exec(db, "BEGIN");
    for (int i = 0; i < changed; ++i) {
      body[0] = static_cast<std::uint8_t>(round);
      sqlite3_bind_blob(update, 1, body.data(), static_cast<int>(body.size()), SQLITE_STATIC);
      sqlite3_bind_int(update, 2, (round * changed + i) % 256);
      sqlite3_step(update);
      // A stepped statement must be reset before its parameters can be bound again in the next
      // turn.
      sqlite3_reset(update);
    }
    exec(db, "COMMIT");
    ++round;
  }
  // Statements are finalized first because sqlite3_close refuses to close a connection that still
  // has one.
  sqlite3_finalize(update);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations());
  std::filesystem::remove(path);
}
BENCHMARK(BM_SqliteCommit)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
