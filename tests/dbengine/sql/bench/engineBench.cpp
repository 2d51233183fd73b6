// The engine's statements side by side with SQLite on the same work and the
// same statement texts: 1024-byte pages and a 1024-page cache on both, a
// flushed commit on both (SQLite: synchronous FULL, rollback journal,
// exclusive locking; one more commit run at SQLite's default locking).
//
// Both sides run as their users run them: statements with parameters bound
// to them (":0" on ours, "?" on SQLite), SQLite's prepared once and reused,
// and results read in binary (integers as integers) into typed fetch slots
// on ours and through sqlite3_column_int/_text on SQLite.
//
// R holds ENGINE_BENCH_ROWS rows (default 100,000): an INTEGER key K (the
// primary key), a group G = K % 100 and a short text; S holds the same keys
// with a value, for the join. Benchmarks come in pairs, Ours_* and Sqlite_*;
// each repeats and the ratios printed at the end (our time over SQLite's)
// are those of the medians. The end also shows both files' sizes after the
// load and after 1,000 single-row commits that change the same rows, and
// the peak memory of a load on each side (each in a child process).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dbengine/sql/HBindList.h"
#include "dbengine/sql/HEngineDatabase.h"
#include "dbengine/sql/HEngineOptions.h"
#include "dbengine/sql/HEngineSettings.h"
#include "dbengine/sql/HFetchBuffer.h"
#include "dbengine/sql/queryExecution.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/text/HStringBuilder.h"
#include "tests/support/RatioReporter.h"

namespace {

constexpr int kRepetitions = 5;
constexpr int kSmallCommits = 1000;

int rowCount() {
  static const int rows = [] {
    const char* knob = std::getenv("ENGINE_BENCH_ROWS");
    const int n = knob ? std::atoi(knob) : 0;
    return n > 0 ? n : 100000;
  }();
  return rows;
}

// Named after the process too: two runs on one machine must not share files.
std::string tempPath(const char* name) {
  static const std::string prefix = "engine-bench-" + std::to_string(getpid()) + "-";
  return (std::filesystem::temp_directory_path() / (prefix + name)).string();
}

std::int64_t fileBytes(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? -1 : static_cast<std::int64_t>(size);
}

std::int32_t keyOf(int i) { return static_cast<std::int32_t>((static_cast<std::int64_t>(i) * 7919) % rowCount()); }
std::string rowText(int i) { return "row text " + std::to_string(i); }

// The statements, in the engine's parameter form; SQLite gets each with
// every ":n" turned into "?".
const char* const kInsertR = "insert into r (k, g, t) values (:0, :1, :2)";
const char* const kInsertS = "insert into s (k, v) values (:0, :1)";
const char* const kPointSelect = "select t from r where k = :0";
const char* const kFullScan = "select k, g, t from r";
const char* const kWhereScan = "select k, t from r where g = 42";
const char* const kJoin = "select x.k, y.v from r x, s y where x.k = y.k";
const char* const kGroupBy = "select g, count(*), sum(k), max(k) from r group by g";
// The dialect's conditions are equalities and IN lists.
const char* const kUpdateTenth = "update r set t = 'changed text' where g in (0, 1, 2, 3, 4, 5, 6, 7, 8, 9)";
const char* const kDeleteTenth = "delete from r where g in (90, 91, 92, 93, 94, 95, 96, 97, 98, 99)";
const char* const kUpdateOne = "update s set v = :1 where k = :0";

std::string sqliteText(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p == ':' && p[1] >= '0' && p[1] <= '9') {
      out += '?';
      while (p[1] >= '0' && p[1] <= '9') ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

const char* const kSchema[] = {
    "create table r (k integer not null, g integer not null, t varchar not null)",
    "alter table r add constraint r_pk primary key (k)",
    "create table s (k integer not null, v integer not null)",
    "alter table s add constraint s_pk primary key (k)",
};
const char* const kSqliteKeys[] = {"create unique index r_pk on r (k)", "create unique index s_pk on s (k)"};

// The parameters of one statement: integers and texts by position.
struct Params {
  std::int32_t integers[2] = {0, 0};
  char text[64] = "";
};

struct Ours {
  // Opens the file at path; fresh: made anew with the schema.
  Ours(const std::string& filePath, bool fresh, int commitPause = 0) : path(filePath) {
    const HEngineSettings& settings = defaultEngineSettings();
    options.pageFile.cacheSlots = static_cast<std::int32_t>(settings.cacheSlots);
    options.pageFile.lockTracking = static_cast<std::int32_t>(settings.lockTracking);
    options.pageFile.growthPauseMilliseconds = 0;
    if (commitPause >= 0) options.pageFile.commitPauseMilliseconds = commitPause;
    if (fresh) {
      std::filesystem::remove(path);
      HStringBuilder messages;
      HStorage storage(&messages);
      createDatabase(storage, path.c_str(), settings.pageSizeExponent, options.pageFile);
    }
    engine = std::make_unique<HEngineDatabase>(path.c_str(), options);
    session = engine->beginSession();
    if (fresh)
      for (const char* statement : kSchema) run(statement);
  }
  explicit Ours(const char* name, int commitPause = 0) : Ours(tempPath(name), true, commitPause) {}
  ~Ours() { close(); }
  void close() {
    if (engine) engine->endSession(session);
    engine.reset();
  }
  bool run(const char* text, const HBindList* binds = nullptr) {
    if (engine->execute(session, text, binds) == 1) return true;
    std::fprintf(stderr, "engine: %s: %s", text, engine->errorText());
    return false;
  }
  // Two integer parameters (:0, :1) and, with withText, a text one (:2).
  bool run(const char* text, Params& params, bool withText) {
    HBindList binds(withText ? 3 : 2);
    binds.set(0, kTypeInteger, &params.integers[0], 4);
    binds.set(1, kTypeInteger, &params.integers[1], 4);
    if (withText) binds.set(2, kTypeVarchar, params.text, static_cast<std::int32_t>(sizeof params.text));
    return run(text, &binds);
  }
  bool insertR(int i) {
    Params params;
    params.integers[0] = keyOf(i);
    params.integers[1] = keyOf(i) % 100;
    std::snprintf(params.text, sizeof params.text, "%s", rowText(i).c_str());
    return run(kInsertR, params, true);
  }
  bool insertS(int i) {
    Params params;
    params.integers[0] = i;
    params.integers[1] = i * 3;
    return run(kInsertS, params, false);
  }
  // Runs the query and fetches every row into slots of the given types
  // (kTypeInteger or kTypeVarchar); the row count or -1.
  int query(const char* text, const std::vector<std::int32_t>& types, const HBindList* binds = nullptr) {
    const int columns = static_cast<int>(types.size());
    HFetchBuffer buffer(columns, session);
    std::vector<std::int32_t> integers(types.size());
    std::vector<std::vector<char>> texts(types.size(), std::vector<char>(64));
    for (int i = 0; i < columns; ++i) {
      const std::size_t c = static_cast<std::size_t>(i);
      if (types[c] == kTypeInteger)
        buffer.set(i, kTypeInteger, &integers[c], 4);
      else
        buffer.set(i, kTypeVarchar, texts[c].data(), 64);
    }
    if (runQuery(*engine, &buffer, text, binds) != 1) {
      std::fprintf(stderr, "engine: %s: %s", text, engine->errorText());
      return -1;
    }
    int rows = 0;
    for (int end = 0;;) {
      if (fetchRow(*engine, buffer, end) != 1) return -1;
      if (end) break;
      benchmark::DoNotOptimize(integers.data());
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

class Statement {
 public:
  Statement(sqlite3* db, const char* text) {
    if (sqlite3_prepare_v2(db, sqliteText(text).c_str(), -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

struct Sqlite {
  Sqlite(const std::string& filePath, bool fresh, bool exclusive = true) : path(filePath) {
    if (fresh) std::filesystem::remove(path);
    sqlite3_open(path.c_str(), &db);
    exec("PRAGMA page_size=1024");
    exec("PRAGMA cache_size=1024");
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA journal_mode=DELETE");
    if (exclusive) exec("PRAGMA locking_mode=EXCLUSIVE");
    if (fresh) {
      for (int i : {0, 2}) exec(kSchema[i]);
      for (const char* key : kSqliteKeys) exec(key);
    }
    insertR = std::make_unique<Statement>(db, kInsertR);
    insertS = std::make_unique<Statement>(db, kInsertS);
  }
  explicit Sqlite(const char* name, bool exclusive = true) : Sqlite(tempPath(name), true, exclusive) {}
  ~Sqlite() { close(); }
  void close() {
    insertR.reset();
    insertS.reset();
    if (db) sqlite3_close(db);
    db = nullptr;
  }
  bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  static bool step(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    return result == SQLITE_DONE;
  }
  bool insertRow(int i) {
    sqlite3_stmt* statement = insertR->get();
    const std::string text = rowText(i);
    sqlite3_bind_int(statement, 1, keyOf(i));
    sqlite3_bind_int(statement, 2, keyOf(i) % 100);
    sqlite3_bind_text(statement, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return step(statement);
  }
  bool insertSRow(int i) {
    sqlite3_stmt* statement = insertS->get();
    sqlite3_bind_int(statement, 1, i);
    sqlite3_bind_int(statement, 2, i * 3);
    return step(statement);
  }
  // Steps a prepared query to its end reading every column by the type
  // given; the row count or -1. The statement is reset for its next use.
  static int query(sqlite3_stmt* statement, const std::vector<std::int32_t>& types) {
    int rows = 0;
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
      for (std::size_t c = 0; c < types.size(); ++c) {
        if (types[c] == kTypeInteger)
          benchmark::DoNotOptimize(sqlite3_column_int(statement, static_cast<int>(c)));
        else
          benchmark::DoNotOptimize(sqlite3_column_text(statement, static_cast<int>(c)));
      }
      ++rows;
    }
    sqlite3_reset(statement);
    return result == SQLITE_DONE ? rows : -1;
  }
  std::string path;
  sqlite3* db = nullptr;
  std::unique_ptr<Statement> insertR;
  std::unique_ptr<Statement> insertS;
};

const std::string& filledOursPath() {
  static const std::string path = tempPath("filled.mvd");
  return path;
}
const std::string& filledSqlitePath() {
  static const std::string path = tempPath("filled.db");
  return path;
}

// The load: R and S filled in one transaction.
void fillOurs(Ours& ours) {
  for (int i = 0; i < rowCount(); ++i) ours.insertR(i), ours.insertS(i);
  ours.run("commit");
}
void fillSqlite(Sqlite& lite) {
  lite.exec("begin");
  for (int i = 0; i < rowCount(); ++i) lite.insertRow(i), lite.insertSRow(i);
  lite.exec("commit");
}

// The filled files' sizes right after the load.
std::int64_t oursLoadedBytes = -1;
std::int64_t sqliteLoadedBytes = -1;

// The filled databases the queries read, made on first use and kept open;
// their files are also the templates that the changing benchmarks copy.
Ours& filledOurs() {
  static Ours* ours = [] {
    auto* o = new Ours(filledOursPath(), true);
    fillOurs(*o);
    oursLoadedBytes = fileBytes(filledOursPath());
    return o;
  }();
  return *ours;
}
Sqlite& filledSqlite() {
  static Sqlite* lite = [] {
    auto* s = new Sqlite(filledSqlitePath(), true);
    fillSqlite(*s);
    sqliteLoadedBytes = fileBytes(filledSqlitePath());
    return s;
  }();
  return *lite;
}

std::string copyOf(const std::string& from, const char* name) {
  const std::string to = tempPath(name);
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  return to;
}

void Ours_BulkInsert(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto ours = std::make_unique<Ours>("bulk.mvd");
    state.ResumeTiming();
    for (int i = 0; i < rowCount(); ++i)
      if (!ours->insertR(i)) state.SkipWithError("insert failed");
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
      if (!lite->insertRow(i)) state.SkipWithError("insert failed");
    lite->exec("commit");
    state.PauseTiming();
    lite.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rowCount());
}

void Ours_PointSelect(benchmark::State& state) {
  Ours& ours = filledOurs();
  std::mt19937 random(7);
  std::int32_t key = 0;
  HBindList binds(1);
  binds.set(0, kTypeInteger, &key, 4);
  for (auto _ : state) {
    key = std::uniform_int_distribution<int>(0, rowCount() - 1)(random);
    if (ours.query(kPointSelect, {kTypeVarchar}, &binds) != 1) state.SkipWithError("point select failed");
  }
}
void Sqlite_PointSelect(benchmark::State& state) {
  Sqlite& lite = filledSqlite();
  Statement statement(lite.db, kPointSelect);
  std::mt19937 random(7);
  for (auto _ : state) {
    sqlite3_bind_int(statement.get(), 1, std::uniform_int_distribution<int>(0, rowCount() - 1)(random));
    if (Sqlite::query(statement.get(), {kTypeVarchar}) != 1) state.SkipWithError("point select failed");
  }
}

void oursQuery(benchmark::State& state, const char* text, const std::vector<std::int32_t>& types, int expected) {
  Ours& ours = filledOurs();
  for (auto _ : state)
    if (ours.query(text, types) != expected) state.SkipWithError("query failed");
  state.SetItemsProcessed(state.iterations() * rowCount());
}
void sqliteQuery(benchmark::State& state, const char* text, const std::vector<std::int32_t>& types, int expected) {
  Sqlite& lite = filledSqlite();
  Statement statement(lite.db, text);
  for (auto _ : state)
    if (Sqlite::query(statement.get(), types) != expected) state.SkipWithError("query failed");
  state.SetItemsProcessed(state.iterations() * rowCount());
}
const std::vector<std::int32_t> kScanTypes = {kTypeInteger, kTypeInteger, kTypeVarchar};
const std::vector<std::int32_t> kWhereTypes = {kTypeInteger, kTypeVarchar};
const std::vector<std::int32_t> kJoinTypes = {kTypeInteger, kTypeInteger};
const std::vector<std::int32_t> kGroupTypes = {kTypeInteger, kTypeInteger, kTypeInteger, kTypeInteger};
int groupRows() { return rowCount() < 100 ? rowCount() : 100; }
void Ours_FullScan(benchmark::State& state) { oursQuery(state, kFullScan, kScanTypes, rowCount()); }
void Sqlite_FullScan(benchmark::State& state) { sqliteQuery(state, kFullScan, kScanTypes, rowCount()); }
void Ours_WhereScan(benchmark::State& state) { oursQuery(state, kWhereScan, kWhereTypes, rowCount() / 100); }
void Sqlite_WhereScan(benchmark::State& state) { sqliteQuery(state, kWhereScan, kWhereTypes, rowCount() / 100); }
void Ours_Join(benchmark::State& state) { oursQuery(state, kJoin, kJoinTypes, rowCount()); }
void Sqlite_Join(benchmark::State& state) { sqliteQuery(state, kJoin, kJoinTypes, rowCount()); }
void Ours_GroupBy(benchmark::State& state) { oursQuery(state, kGroupBy, kGroupTypes, groupRows()); }
void Sqlite_GroupBy(benchmark::State& state) { sqliteQuery(state, kGroupBy, kGroupTypes, groupRows()); }

// One statement that changes a tenth of R and its commit, on a fresh copy
// of the loaded file each time.
void oursChange(benchmark::State& state, const char* text) {
  filledOurs();
  for (auto _ : state) {
    state.PauseTiming();
    auto ours = std::make_unique<Ours>(copyOf(filledOursPath(), "change.mvd"), false);
    state.ResumeTiming();
    if (!ours->run(text) || !ours->run("commit")) {
      state.SkipWithError("change failed");
      break;
    }
    state.PauseTiming();
    ours.reset();
    state.ResumeTiming();
  }
}
void sqliteChange(benchmark::State& state, const char* text) {
  filledSqlite();
  for (auto _ : state) {
    state.PauseTiming();
    auto lite = std::make_unique<Sqlite>(copyOf(filledSqlitePath(), "change.db"), false);
    state.ResumeTiming();
    if (!lite->exec(text)) {
      state.SkipWithError("change failed");
      break;
    }
    state.PauseTiming();
    lite.reset();
    state.ResumeTiming();
  }
}
void Ours_Update(benchmark::State& state) { oursChange(state, kUpdateTenth); }
void Sqlite_Update(benchmark::State& state) { sqliteChange(state, kUpdateTenth); }
void Ours_Delete(benchmark::State& state) { oursChange(state, kDeleteTenth); }
void Sqlite_Delete(benchmark::State& state) { sqliteChange(state, kDeleteTenth); }

// One row and a flushed commit; the argument is the engine's pause after a
// commit in milliseconds (-1: its default).
void Ours_Commit(benchmark::State& state) {
  Ours ours("commit.mvd", static_cast<int>(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    ours.insertS(i++);
    if (!ours.run("commit")) state.SkipWithError("commit failed");
  }
}
// The argument: 1 exclusive locking (the file stays locked), 0 SQLite's
// default (each commit takes and gives up its locks).
void Sqlite_Commit(benchmark::State& state) {
  Sqlite lite("commit.db", state.range(0) != 0);
  int i = 0;
  for (auto _ : state)
    if (!lite.insertSRow(i++)) state.SkipWithError("commit failed");
}

BENCHMARK(Ours_BulkInsert)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(Sqlite_BulkInsert)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(Ours_PointSelect)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(Sqlite_PointSelect)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(Ours_FullScan)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(Sqlite_FullScan)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(Ours_WhereScan)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(Sqlite_WhereScan)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(Ours_Join)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(Sqlite_Join)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(Ours_GroupBy)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(Sqlite_GroupBy)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(Ours_Update)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(Sqlite_Update)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(Ours_Delete)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(Sqlite_Delete)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(Ours_Commit)->Arg(-1)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_Commit)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(Sqlite_Commit)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

// The files after the load, after the queries above (run in the loading
// session, which stored and dropped their results), then after 1,000
// commits each changing one row of S (the same hundred rows over and
// over): a store that reuses what it freed stays the same size.
void printFileSizes() {
  const std::string ours = copyOf(filledOursPath(), "sizes.mvd");
  const std::string lite = copyOf(filledSqlitePath(), "sizes.db");
  const std::int64_t oursQueried = fileBytes(ours);
  const std::int64_t liteQueried = fileBytes(lite);
  {
    Ours o(ours, false);
    Params params;
    for (int i = 0; i < kSmallCommits; ++i) {
      params.integers[0] = i % 100;
      params.integers[1] = i;
      o.run(kUpdateOne, params, false);
      o.run("commit");
    }
  }
  {
    Sqlite s(lite, false);
    Statement update(s.db, kUpdateOne);
    for (int i = 0; i < kSmallCommits; ++i) {
      sqlite3_bind_int(update.get(), 1, i % 100);
      sqlite3_bind_int(update.get(), 2, i);
      Sqlite::step(update.get());
    }
  }
  const std::int64_t oursCommitted = fileBytes(ours);
  const std::int64_t liteCommitted = fileBytes(lite);
  std::printf("\n%-44s %12s %12s %8s\n", "file size (KiB)", "ours", "sqlite", "ratio");
  auto row = [](const char* label, std::int64_t a, std::int64_t b) {
    std::printf("%-44s %12lld %12lld %7.2fx\n", label, static_cast<long long>(a / 1024),
                static_cast<long long>(b / 1024), b > 0 ? static_cast<double>(a) / static_cast<double>(b) : 0.0);
  };
  row("after the load", oursLoadedBytes, sqliteLoadedBytes);
  row("after the queries above", oursQueried, liteQueried);
  row("after 1000 more single-row commits", oursCommitted, liteCommitted);
  std::filesystem::remove(ours);
  std::filesystem::remove(lite);
}

// The peak resident memory of a child process that does the load on one
// side (side 1 ours, 2 SQLite, 0 nothing: the baseline), in KiB.
long peakOfLoad(int side) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    if (side == 1) {
      Ours ours("memory.mvd");
      fillOurs(ours);
    } else if (side == 2) {
      Sqlite lite("memory.db");
      fillSqlite(lite);
    }
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
  return usage.ru_maxrss;
}

struct PeakMemory {
  long ours = 0;
  long sqlite = 0;
};
PeakMemory measurePeakMemory() {
  // Named here, before the children, so that they use the parent's names.
  const std::string oursFile = tempPath("memory.mvd");
  const std::string liteFile = tempPath("memory.db");
  const long base = peakOfLoad(0);
  PeakMemory peak{peakOfLoad(1) - base, peakOfLoad(2) - base};
  std::filesystem::remove(oursFile);
  std::filesystem::remove(liteFile);
  return peak;
}
void printPeakMemory(const PeakMemory& peak) {
  std::printf("%-44s %12ld %12ld %7.2fx\n", "peak memory of the load (KiB above start)", peak.ours, peak.sqlite,
              peak.sqlite > 0 ? static_cast<double>(peak.ours) / static_cast<double>(peak.sqlite) : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Before anything is loaded, so that both children start from a small
  // process alike.
  const PeakMemory peak = measurePeakMemory();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%d rows, medians of the repetitions", rowCount());
  reporter.printRatios(
      {
          {"Ours_BulkInsert/iterations:1/repeats:3_median", "Sqlite_BulkInsert/iterations:1/repeats:3_median",
           "bulk insert, one transaction"},
          {"Ours_PointSelect/repeats:5_median", "Sqlite_PointSelect/repeats:5_median", "indexed point select"},
          {"Ours_FullScan/repeats:5_median", "Sqlite_FullScan/repeats:5_median", "full scan"},
          {"Ours_WhereScan/repeats:5_median", "Sqlite_WhereScan/repeats:5_median",
           "scan, WHERE on an unindexed column"},
          {"Ours_Join/repeats:5_median", "Sqlite_Join/repeats:5_median", "join on an indexed key"},
          {"Ours_GroupBy/repeats:5_median", "Sqlite_GroupBy/repeats:5_median", "GROUP BY with COUNT, SUM, MAX"},
          {"Ours_Update/iterations:1/repeats:3_median", "Sqlite_Update/iterations:1/repeats:3_median",
           "UPDATE of 10% and commit"},
          {"Ours_Delete/iterations:1/repeats:3_median", "Sqlite_Delete/iterations:1/repeats:3_median",
           "DELETE of 10% and commit"},
          {"Ours_Commit/0/repeats:5_median", "Sqlite_Commit/1/repeats:5_median", "single-row commit (exclusive)"},
          {"Ours_Commit/0/repeats:5_median", "Sqlite_Commit/0/repeats:5_median", "single-row commit (default locking)"},
          {"Ours_Commit/-1/iterations:10", "Sqlite_Commit/1/repeats:5_median", "single-row commit, default pause"},
      },
      "sqlite", benchmark::kMillisecond);
  if (reporter.time("Ours_FullScan/repeats:5_median")) {
    printFileSizes();
    printPeakMemory(peak);
  }
  std::filesystem::remove(filledOursPath());
  std::filesystem::remove(filledSqlitePath());
  benchmark::Shutdown();
  return 0;
}
