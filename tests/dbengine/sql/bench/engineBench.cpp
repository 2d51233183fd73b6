// The engine's statements side by side with SQLite on the same work and the
// same statement texts: 1024-byte pages and a 1024-page cache on both, a
// flushed commit on both (SQLite: synchronous FULL, rollback journal,
// exclusive locking). Each statement is parsed and compiled anew on both
// sides (sqlite3_prepare_v2 for every query, sqlite3_exec for every change).
//
// R holds ENGINE_BENCH_ROWS rows (default 100,000): an INTEGER key K (the
// primary key), a group G = K % 100 and a short text; S holds the same keys
// with a value, for the join. Benchmarks come in pairs, Ours_* and Sqlite_*;
// the ratios (our time over SQLite's) are printed at the end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dbengine/sql/HEngineDatabase.h"
#include "dbengine/sql/HEngineOptions.h"
#include "dbengine/sql/HEngineSettings.h"
#include "dbengine/sql/HFetchBuffer.h"
#include "dbengine/sql/queryExecution.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HSessionRecord.h"
#include "foundation/text/HStringBuilder.h"
#include "tests/support/RatioReporter.h"

namespace {

int rowCount() {
  static const int rows = [] {
    const char* knob = std::getenv("ENGINE_BENCH_ROWS");
    const int n = knob ? std::atoi(knob) : 0;
    return n > 0 ? n : 100000;
  }();
  return rows;
}

std::string tempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("engine-bench-") + name)).string();
}

std::int32_t keyOf(int i) { return static_cast<std::int32_t>((static_cast<std::int64_t>(i) * 7919) % rowCount()); }

std::string insertR(int i) {
  const std::int32_t k = keyOf(i);
  return "insert into r (k, g, t) values (" + std::to_string(k) + ", " + std::to_string(k % 100) + ", 'row text " +
         std::to_string(i) + "')";
}
std::string insertS(int i) {
  return "insert into s (k, v) values (" + std::to_string(i) + ", " + std::to_string(i * 3) + ")";
}

const char* const kSchema[] = {
    "create table r (k integer not null, g integer not null, t varchar not null)",
    "alter table r add constraint r_pk primary key (k)",
    "create table s (k integer not null, v integer not null)",
    "alter table s add constraint s_pk primary key (k)",
};
const char* const kSqliteKeys[] = {"create unique index r_pk on r (k)", "create unique index s_pk on s (k)"};

struct Ours {
  Ours(const char* name, int commitPause = 0) : path(tempPath(name)) {
    const HEngineSettings& settings = defaultEngineSettings();
    options.pageFile.cacheSlots = static_cast<std::int32_t>(settings.cacheSlots);
    options.pageFile.lockTracking = static_cast<std::int32_t>(settings.lockTracking);
    options.pageFile.growthPauseMilliseconds = 0;
    if (commitPause >= 0) options.pageFile.commitPauseMilliseconds = commitPause;
    std::filesystem::remove(path);
    HStringBuilder messages;
    HStorage storage(&messages);
    createDatabase(storage, path.c_str(), settings.pageSizeExponent, options.pageFile);
    engine = std::make_unique<HEngineDatabase>(path.c_str(), options);
    session = engine->beginSession();
    for (const char* statement : kSchema) run(statement);
  }
  ~Ours() {
    if (engine) engine->endSession(session);
    engine.reset();
    std::filesystem::remove(path);
  }
  bool run(const std::string& text) {
    if (engine->execute(session, text.c_str(), nullptr) == 1) return true;
    std::fprintf(stderr, "engine: %s: %s", text.c_str(), engine->errorText());
    return false;
  }
  // Runs the query and fetches every row; the row count or -1.
  int query(const std::string& text, int columns) {
    HFetchBuffer buffer(columns, session);
    std::vector<std::vector<char>> data(static_cast<std::size_t>(columns), std::vector<char>(64));
    for (int i = 0; i < columns; ++i) buffer.set(i, 0, data[static_cast<std::size_t>(i)].data(), 64);
    if (runQuery(*engine, &buffer, text.c_str(), nullptr) != 1) {
      std::fprintf(stderr, "engine: %s: %s", text.c_str(), engine->errorText());
      return -1;
    }
    int rows = 0;
    for (int end = 0;;) {
      if (fetchRow(*engine, buffer, end) != 1) return -1;
      if (end) break;
      ++rows;
    }
    closeQuery(*engine, buffer);
    return rows;
  }
  std::string path;
  HEngineOptions options;
  std::unique_ptr<HEngineDatabase> engine;
  HSessionRecord* session = nullptr;
};

struct Sqlite {
  explicit Sqlite(const char* name) : path(tempPath(name)) {
    std::filesystem::remove(path);
    sqlite3_open(path.c_str(), &db);
    exec("PRAGMA page_size=1024");
    exec("PRAGMA cache_size=1024");
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA journal_mode=DELETE");
    exec("PRAGMA locking_mode=EXCLUSIVE");
    for (int i : {0, 2}) exec(kSchema[i]);
    for (const char* key : kSqliteKeys) exec(key);
  }
  ~Sqlite() {
    sqlite3_close(db);
    std::filesystem::remove(path);
  }
  bool exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
  int query(const std::string& text) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, text.c_str(), -1, &statement, nullptr) != SQLITE_OK) return -1;
    int rows = 0;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(statement); ++c) benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
      ++rows;
    }
    sqlite3_finalize(statement);
    return step == SQLITE_DONE ? rows : -1;
  }
  std::string path;
  sqlite3* db = nullptr;
};

// The filled databases the queries read, made on first use.
Ours& filledOurs() {
  static Ours* ours = [] {
    auto* o = new Ours("filled.mvd");
    for (int i = 0; i < rowCount(); ++i) o->run(insertR(i)), o->run(insertS(i));
    o->run("commit");
    return o;
  }();
  return *ours;
}
Sqlite& filledSqlite() {
  static Sqlite* lite = [] {
    auto* s = new Sqlite("filled.db");
    s->exec("begin");
    for (int i = 0; i < rowCount(); ++i) s->exec(insertR(i)), s->exec(insertS(i));
    s->exec("commit");
    return s;
  }();
  return *lite;
}

void Ours_BulkInsert(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto ours = std::make_unique<Ours>("bulk.mvd");
    state.ResumeTiming();
    for (int i = 0; i < rowCount(); ++i)
      if (!ours->run(insertR(i))) state.SkipWithError("insert failed");
    ours->run("commit");
    state.PauseTiming();
    ours.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rowCount());
}
void Sqlite_BulkInsert(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto lite = std::make_unique<Sqlite>("bulk.db");
    state.ResumeTiming();
    lite->exec("begin");
    for (int i = 0; i < rowCount(); ++i)
      if (!lite->exec(insertR(i))) state.SkipWithError("insert failed");
    lite->exec("commit");
    state.PauseTiming();
    lite.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rowCount());
}

std::string pointQuery(std::mt19937& random) {
  return "select t from r where k = " + std::to_string(std::uniform_int_distribution<int>(0, rowCount() - 1)(random));
}
void Ours_PointSelect(benchmark::State& state) {
  Ours& ours = filledOurs();
  std::mt19937 random(7);
  for (auto _ : state)
    if (ours.query(pointQuery(random), 1) != 1) state.SkipWithError("point select failed");
}
void Sqlite_PointSelect(benchmark::State& state) {
  Sqlite& lite = filledSqlite();
  std::mt19937 random(7);
  for (auto _ : state)
    if (lite.query(pointQuery(random)) != 1) state.SkipWithError("point select failed");
}

const char* const kFullScan = "select k, g, t from r";
const char* const kJoin = "select x.k, y.v from r x, s y where x.k = y.k";
const char* const kGroupBy = "select g, count(*), sum(k), max(k) from r group by g";

template <int columns>
void oursQuery(benchmark::State& state, const char* text, int expected) {
  Ours& ours = filledOurs();
  for (auto _ : state)
    if (ours.query(text, columns) != expected) state.SkipWithError("query failed");
  state.SetItemsProcessed(state.iterations() * rowCount());
}
void sqliteQuery(benchmark::State& state, const char* text, int expected) {
  Sqlite& lite = filledSqlite();
  for (auto _ : state)
    if (lite.query(text) != expected) state.SkipWithError("query failed");
  state.SetItemsProcessed(state.iterations() * rowCount());
}
void Ours_FullScan(benchmark::State& state) { oursQuery<3>(state, kFullScan, rowCount()); }
void Sqlite_FullScan(benchmark::State& state) { sqliteQuery(state, kFullScan, rowCount()); }
void Ours_Join(benchmark::State& state) { oursQuery<2>(state, kJoin, rowCount()); }
void Sqlite_Join(benchmark::State& state) { sqliteQuery(state, kJoin, rowCount()); }
void Ours_GroupBy(benchmark::State& state) { oursQuery<4>(state, kGroupBy, 100); }
void Sqlite_GroupBy(benchmark::State& state) { sqliteQuery(state, kGroupBy, 100); }

// One row and a flushed commit; the argument is the engine's pause after a
// commit in milliseconds (-1: its default).
void Ours_Commit(benchmark::State& state) {
  Ours ours("commit.mvd", static_cast<int>(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    ours.run(insertS(i++));
    if (!ours.run("commit")) state.SkipWithError("commit failed");
  }
}
void Sqlite_Commit(benchmark::State& state) {
  Sqlite lite("commit.db");
  int i = 0;
  for (auto _ : state)
    if (!lite.exec(insertS(i++))) state.SkipWithError("commit failed");
}

BENCHMARK(Ours_BulkInsert)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Sqlite_BulkInsert)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Ours_PointSelect)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sqlite_PointSelect)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_FullScan)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_FullScan)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_Join)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_Join)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_GroupBy)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_GroupBy)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_Commit)->Arg(-1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_Commit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%d rows", rowCount());
  reporter.printRatios(
      {
          {"Ours_BulkInsert/iterations:1", "Sqlite_BulkInsert/iterations:1", ""},
          {"Ours_PointSelect", "Sqlite_PointSelect", ""},
          {"Ours_FullScan", "Sqlite_FullScan", ""},
          {"Ours_Join", "Sqlite_Join", ""},
          {"Ours_GroupBy", "Sqlite_GroupBy", ""},
          {"Ours_Commit/-1", "Sqlite_Commit", ""},
          {"Ours_Commit/0", "Sqlite_Commit", ""},
      },
      "sqlite", benchmark::kMillisecond);
  benchmark::Shutdown();
  return 0;
}
