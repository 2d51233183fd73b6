// The storage layers side by side with SQLite on the same work: 1024-byte
// pages and a 1024-page cache on both, a flushed (fsync) commit per batch
// on both (SQLite: synchronous FULL, rollback journal, exclusive locking). Rows are an INTEGER
// key and a short text; the key has an index on both sides.
//
// The layers are not alike: ours are the storage calls alone (relations,
// rows, the index, no SQL above them), SQLite's are prepared statements run
// through its whole engine (reused, so no parse per call). A ratio here is
// therefore what our storage costs against SQLite's complete statement; the
// statement against statement comparison is engine_bench.
//
// Benchmarks come in pairs, Ours_* and Sqlite_*; compare the time per item.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dbengine/storage/HAllocManager.h"
#include "dbengine/storage/HKeyValues.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/orderedIndexes.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/text/HStringBuilder.h"

namespace {

constexpr int kRows = 100000;
constexpr int kBatch = 1000;
constexpr int kExponent = 10;
// The engine driver's cache size; STORAGE_BENCH_CACHE_PAGES sets another for
// both sides.
int cachePages() {
  // The variable is read once and kept, so both sides get the same size for the whole process.
  // Text that is not a number gives 0 from atoi and so falls back to 1024, as does a negative
  // number.
  static const int pages = [] {
    const char* knob = std::getenv("STORAGE_BENCH_CACHE_PAGES");
    const int n = knob != nullptr ? std::atoi(knob) : 0;
    return n > 0 ? n : 1024;
  }();
  return pages;
}

// Inserts and seeks must pass the same key description, since the tree can be searched only by the
// order it was built in.
const HColumnDesc kKey[] = {{HString(), kTypeInteger, 1, 1}};

std::string tempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("storage-bench-") + name)).string();
}

// Scatters the keys without repeats: 7919 shares no factor with 100000, so i from 0 to 99999 gives
// each key from 0 to 99999 once, for example 13 gives 102947 % 100000 = 2947. The product is 64
// bits wide because it passes the 32-bit range from i = 271182, which a long insert run can reach.
std::int32_t keyOf(int i) { return static_cast<std::int32_t>((static_cast<std::int64_t>(i) * 7919) % kRows); }

// The prefix is nine characters long, so byte 9, which the readers add up, is the first digit. The
// replacement "updated text" has twelve characters and so has a byte 9 as well.
std::string textOf(int i) { return "row text " + std::to_string(i); }

// Our side of each pair: a fresh file with one table and one index. The destructor detaches the
// manager before it deletes the file.
struct Ours {
  explicit Ours(const char* name) : path(tempPath(name)), storage(&messages) {
    options.cacheSlots = cachePages();
    options.lockTracking = 0;
    options.growthPauseMilliseconds = 0;
    options.commitPauseMilliseconds = 0;
    std::filesystem::remove(path);
    if (createFileStructure(path.c_str(), kExponent, messages, options) == 0) return;
    storage.attach(std::make_unique<HAllocManager>(path.c_str(), options, messages));
    // The catalog record describes the table as a name and a relation. Values start at word 2 of a
    // record, so the relation, the second value, is found at word 3.
    const HTypedValue catalog[] = {{kTypeVarchar, "T"}, {kTypeRelation, nullptr}};
    tableRow = createRecord(storage, catalog, 2, 0);
    std::uint8_t* bytes = storage.alloc->lock(tableRow);
    relation = dataFile::wordAt(bytes, 3);
    storage.alloc->unlock(tableRow);
    // The handle is a single word that holds the address of the root node. Index calls take the
    // handle and not the root, because the root can move when the tree grows.
    index = storage.alloc->alloc(4);
  }
  ~Ours() {
    storage.attach(nullptr);
    std::filesystem::remove(path);
  }

  bool insert(int i) {
    const std::int32_t key = keyOf(i);
    const std::string text = textOf(i);
    // The typed values point at key and text, so both locals must live until storeRow returns.
    const HTypedValue values[] = {{kTypeInteger, &key}, {kTypeVarchar, text.c_str()}};
    std::int32_t row = -1;
    std::uint32_t record = 0;
    if (storeRow(storage, tableRow, values, 2, 0, row, record) == 0) return false;
    // Row numbers are kept in insertion order, which lets the read benchmarks pick the i-th
    // inserted row without assuming that its number is i.
    rows.push_back(row);
    return indexInsert(storage, index, relation, row, kKey) == 1;
  }

  // Reads both values of a row the way a row source does: the record, then
  // each value element.
  std::int64_t readRecord(std::uint32_t record) {
    HAllocManager& a = *storage.alloc;
    std::uint8_t* bytes = a.lock(record);
    if (bytes == nullptr) return 0;
    const std::uint32_t keyElement = dataFile::wordAt(bytes, 2);
    const std::uint32_t textElement = dataFile::wordAt(bytes, 3);
    a.unlock(record);
    std::int64_t sum = 0;
    if (std::uint8_t* k = a.lock(keyElement)) {
      sum += static_cast<std::int32_t>(dataFile::wordAt(k, 0));
      a.unlock(keyElement);
    }
    if (std::uint8_t* t = a.lock(textElement)) {
      sum += t[9];
      a.unlock(textElement);
    }
    return sum;
  }

  std::string path;
  HPageFileOptions options;
  HStringBuilder messages;
  HStorage storage;
  std::uint32_t tableRow = 0;
  std::uint32_t relation = 0;
  std::uint32_t index = 0;
  std::vector<std::int32_t> rows;
};

// SQLite's side of each pair: the same columns plus an id that stands for our row number. The page
// size is set before the tables exist, since it cannot simply be changed afterwards.
struct Sqlite {
  explicit Sqlite(const char* name) : path(tempPath(name)) {
    std::filesystem::remove(path);
    sqlite3_open(path.c_str(), &db);
    exec("PRAGMA page_size=1024");
    exec(("PRAGMA cache_size=" + std::to_string(cachePages())).c_str());
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA journal_mode=DELETE");
    // One process owns the file, as the engine does: SQLite then skips the
    // file lock and change-counter check of every statement.
    exec("PRAGMA locking_mode=EXCLUSIVE");
    exec("CREATE TABLE t(id INTEGER PRIMARY KEY, k INTEGER, v TEXT)");
    exec("CREATE INDEX tk ON t(k)");
    // The id is left out, so SQLite numbers the rows itself from 1; the row inserted for i gets id
    // i + 1.
    sqlite3_prepare_v2(db, "INSERT INTO t(k, v) VALUES(?, ?)", -1, &insertStatement, nullptr);
  }
  ~Sqlite() {
    sqlite3_finalize(insertStatement);
    sqlite3_close(db);
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-journal");
  }
  void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
  bool insert(int i) {
    const std::string text = textOf(i);
    sqlite3_bind_int(insertStatement, 1, keyOf(i));
    // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on the local
    // string.
    sqlite3_bind_text(insertStatement, 2, text.c_str(), -1, SQLITE_TRANSIENT);
    // An INSERT that worked ends with SQLITE_DONE. The reset follows on failure too, so that the
    // next call can bind again.
    const bool ok = sqlite3_step(insertStatement) == SQLITE_DONE;
    sqlite3_reset(insertStatement);
    return ok;
  }

  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* insertStatement = nullptr;
};

// The 100,000-row tables the read benchmarks share, built once.
Ours& oursTable() {
  static Ours* table = [] {
    auto* t = new Ours("ours-table.db");
    for (int i = 0; i < kRows; ++i) t->insert(i);
    t->storage.flush();
    return t;
  }();
  return *table;
}

Sqlite& sqliteTable() {
  static Sqlite* table = [] {
    auto* t = new Sqlite("sqlite-table.db");
    // Without one surrounding transaction, each of the 100000 inserts would be a synchronous
    // commit of its own.
    t->exec("BEGIN");
    for (int i = 0; i < kRows; ++i) t->insert(i);
    t->exec("COMMIT");
    return t;
  }();
  return *table;
}

void Ours_InsertIndexedRows(benchmark::State& state) {
  Ours ours("ours-insert.db");
  // The counter runs on across batches, so the table grows during the run. From i = 100000 the
  // keys repeat, and the index then holds several rows with one key.
  int i = 0;
  for (auto _ : state) {
    for (int n = 0; n < kBatch; ++n, ++i)
      if (!ours.insert(i)) state.SkipWithError("insert failed");
    ours.storage.flush();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(Ours_InsertIndexedRows)->Unit(benchmark::kMillisecond);

void Sqlite_InsertIndexedRows(benchmark::State& state) {
  Sqlite lite("sqlite-insert.db");
  int i = 0;
  for (auto _ : state) {
    lite.exec("BEGIN");
    for (int n = 0; n < kBatch; ++n, ++i)
      if (!lite.insert(i)) state.SkipWithError("insert failed");
    lite.exec("COMMIT");
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(Sqlite_InsertIndexedRows)->Unit(benchmark::kMillisecond);

void Ours_ReadRowByNumber(benchmark::State& state) {
  Ours& ours = oursTable();
  // Both sides use the same seed and range. A draw of k reads rows[k] here and id k + 1 in SQLite,
  // which is the row inserted for i = k on each side.
  std::mt19937 random(1);
  std::int64_t sum = 0;
  for (auto _ : state) {
    std::uint32_t record = 0;
    // The row number is first turned into the address of the record; readRecord works from that
    // address.
    getRow(ours.storage, ours.relation, ours.rows[random() % ours.rows.size()], record);
    sum += ours.readRecord(record);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Ours_ReadRowByNumber);

void Sqlite_ReadRowByNumber(benchmark::State& state) {
  Sqlite& lite = sqliteTable();
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(lite.db, "SELECT k, v FROM t WHERE id = ?", -1, &statement, nullptr);
  std::mt19937 random(1);
  std::int64_t sum = 0;
  for (auto _ : state) {
    // Ids start at 1, so the draw from 0 to 99999 is moved up by one.
    sqlite3_bind_int(statement, 1, static_cast<int>(random() % kRows) + 1);
    if (sqlite3_step(statement) == SQLITE_ROW)
      sum += sqlite3_column_int(statement, 0) + sqlite3_column_text(statement, 1)[9];
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Sqlite_ReadRowByNumber);

void Ours_UpdateRowText(benchmark::State& state) {
  Ours& ours = oursTable();
  std::mt19937 random(2);
  for (auto _ : state) {
    for (int n = 0; n < kBatch; ++n) {
      std::uint32_t record = 0;
      getRow(ours.storage, ours.relation, ours.rows[random() % ours.rows.size()], record);
      // A text is not changed in place: a new element is stored, its address replaces the old one
      // in word 3, and the old element is freed. The index stays as it is, because the key is
      // untouched.
      const std::uint32_t text = storeText(ours.storage, "updated text");
      HAllocManager& a = *ours.storage.alloc;
      std::uint8_t* bytes = a.lock(record);
      const std::uint32_t old = dataFile::wordAt(bytes, 3);
      dataFile::setWordAt(bytes, 3, text);
      // The page is marked while the record is still locked; a change that is not marked could be
      // lost when the page leaves the cache.
      a.setDirty(record);
      a.unlock(record);
      // Freed last, once the record no longer points to it. Left out, each update would leave an
      // unused element behind.
      freeValue(ours.storage, old, kTypeVarchar);
    }
    ours.storage.flush();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(Ours_UpdateRowText)->Unit(benchmark::kMillisecond);

void Sqlite_UpdateRowText(benchmark::State& state) {
  Sqlite& lite = sqliteTable();
  sqlite3_stmt* statement = nullptr;
  // Column v has no index, so SQLite too changes the row alone.
  sqlite3_prepare_v2(lite.db, "UPDATE t SET v = 'updated text' WHERE id = ?", -1, &statement, nullptr);
  std::mt19937 random(2);
  for (auto _ : state) {
    lite.exec("BEGIN");
    for (int n = 0; n < kBatch; ++n) {
      sqlite3_bind_int(statement, 1, static_cast<int>(random() % kRows) + 1);
      sqlite3_step(statement);
      sqlite3_reset(statement);
    }
    lite.exec("COMMIT");
  }
  sqlite3_finalize(statement);
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(Sqlite_UpdateRowText)->Unit(benchmark::kMillisecond);

void Ours_IndexSeek(benchmark::State& state) {
  Ours& ours = oursTable();
  std::mt19937 random(3);
  std::int64_t sum = 0;
  for (auto _ : state) {
    const std::int32_t key = static_cast<std::int32_t>(random() % kRows);
    HKeyValues search;
    search.addBorrowed(&key);
    HIndexCursor cursor(ours.relation, &search, kKey);
    // Keys are unique in this table, so the first hit is the whole answer and the cursor need not
    // move on.
    indexSeek(ours.storage, ours.index, cursor);
    // The cursor gives the address of the record itself, so no lookup by row number is needed.
    // Zero means that no row has the key.
    if (cursor.rowElement != 0) sum += ours.readRecord(cursor.rowElement);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Ours_IndexSeek);

void Sqlite_IndexSeek(benchmark::State& state) {
  Sqlite& lite = sqliteTable();
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(lite.db, "SELECT k, v FROM t WHERE k = ?", -1, &statement, nullptr);
  std::mt19937 random(3);
  std::int64_t sum = 0;
  for (auto _ : state) {
    // Keys start at 0, unlike the ids, so nothing is added to the draw.
    sqlite3_bind_int(statement, 1, static_cast<int>(random() % kRows));
    if (sqlite3_step(statement) == SQLITE_ROW)
      sum += sqlite3_column_int(statement, 0) + sqlite3_column_text(statement, 1)[9];
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Sqlite_IndexSeek);

void Ours_OrderedWalk(benchmark::State& state) {
  Ours& ours = oursTable();
  std::int64_t sum = 0;
  std::int64_t rows = 0;
  const int w = ours.storage.wordsPerPage;
  for (auto _ : state) {
    HRelationIterator it;
    int ok = firstRow(ours.storage, ours.relation, it);
    // The walk ends at the last row or at the first call that fails, whichever comes first.
    while (ok != 0 && it.atEnd(w) == 0) {
      sum += ours.readRecord(it.current());
      ++rows;
      ok = nextRow(ours.storage, it);
    }
  }
  benchmark::DoNotOptimize(sum);
  // One iteration is a whole walk, so the rows are counted to give a time per row.
  state.SetItemsProcessed(rows);
}
BENCHMARK(Ours_OrderedWalk)->Unit(benchmark::kMillisecond);

void Sqlite_OrderedWalk(benchmark::State& state) {
  Sqlite& lite = sqliteTable();
  sqlite3_stmt* statement = nullptr;
  // The id is SQLite's own row key, so this order is a plain walk through the table without a
  // sort.
  sqlite3_prepare_v2(lite.db, "SELECT k, v FROM t ORDER BY id", -1, &statement, nullptr);
  std::int64_t sum = 0;
  std::int64_t rows = 0;
  for (auto _ : state) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      sum += sqlite3_column_int(statement, 0) + sqlite3_column_text(statement, 1)[9];
      ++rows;
    }
    // Puts the statement back to its start; the next iteration walks the whole table again.
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(rows);
}
BENCHMARK(Sqlite_OrderedWalk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
