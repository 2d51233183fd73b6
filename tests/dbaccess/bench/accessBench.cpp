// The access layer beside what it stands on and beside SQLite.
//
// R holds ACCESS_BENCH_ROWS rows (default 100,000): an INTEGER key K (the
// primary key), a VARCHAR V and a REAL X.
//   Driver_FetchAll    every row into typed objects through HDatabase
//   Engine_FetchLoop   the same query through the engine's own fetch loop
//                      into plain buffers (runQuery / fetchRow)
//   Driver_SelectByKey one row by key through HDatabase, the statement's
//                      format made once
//   Engine_SelectByKey the same text through the engine's own calls
//   Sqlite_SelectByKey the same through one prepared statement, reset and
//                      rebound for each key, columns read in binary
// The table at the end gives our time over the peer's.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dbaccess/HDatabase.h"
#include "dbaccess/engine/HOpenDatabase.h"
#include "dbaccess/engine/HTesselDatabase.h"
#include "dbaccess/engine/HTesselDesktop.h"
#include "dbengine/sql/HEngineDatabase.h"
#include "dbengine/sql/HFetchBuffer.h"
#include "dbengine/sql/queryExecution.h"
#include "dbengine/storage/HSessionRecord.h"
#include "foundation/datamodel/HDataType.h"
#include "tests/support/RatioReporter.h"
#include "tests/support/TempFolder.h"

namespace {

// The column order is relied on below: slots 0, 1 and 2 of the fetch buffers and RowMapping's
// bindings are k, v and x.
constexpr const char* kQuery = "SELECT k,v,x FROM r";

int rowCount() {
  // Read once, so the fill, the checks and the key steps all use the same count. Text that is not
  // a number makes atoi give 0, and that or a negative count falls back to 100000.
  static const int rows = [] {
    const char* knob = std::getenv("ACCESS_BENCH_ROWS");
    const int n = knob ? std::atoi(knob) : 100000;
    return n > 0 ? n : 100000;
  }();
  return rows;
}

// Owns v and frees it with delete[], so the text must come from new[]. A Row must not be copied,
// as both copies would free the same text.
struct Row {
  ~Row() { delete[] v; }
  std::int32_t k = 0;
  char* v = nullptr;
  double x = 0;
};

class RowMapping : public HSqlTableMapping {
 public:
  RowMapping() : HSqlTableMapping("r", nullptr, 1) {
    addColumn("k", offsetof(Row, k), 1);
    addColumn("v", offsetof(Row, v), kBindingString);
    addColumn("x", offsetof(Row, x), kBindingReal);
  }
  void* newObject() override { return new Row(); }
  // The cast back to Row is needed for the destructor to run and free v.
  void deleteObject(void* object) override { delete static_cast<Row*>(object); }
  void deleteResults(HPtrArrayBase* results) override { delete static_cast<HPtrArray<Row>*>(results); }
};

// Gives both databases the same text for a key: 1 gives "value-7919", and 13 gives 102947 %
// 100003, so "value-2944". As 100003 is prime, keys below it get different texts.
std::string valueText(int k) { return "value-" + std::to_string(k * 7919 % 100003); }

// Both databases, filled once for the whole run.
struct Fixture {
  Fixture() {
    // The pauses are set to zero before the file is opened, ahead of the fill and every
    // measurement.
    HTesselDesktop::settings().growthPauseMilliseconds = 0;
    HTesselDesktop::settings().commitPauseMilliseconds = 0;
    const std::string ours = folder.file("access.mvd");
    database.reset(desktop.open(nullptr, nullptr, ours.c_str()));
    if (!database) std::abort();
    database->executeFormatted("%s", "CREATE TABLE r (k INTEGER NOT NULL,v VARCHAR NOT NULL,x REAL NOT NULL)");
    database->executeFormatted("%s", "ALTER TABLE r ADD CONSTRAINT r_pk PRIMARY KEY (k)");
    // The real is written as text, so key 3 becomes 3.5, the same value that k + 0.5 gives on the
    // SQLite side.
    for (int k = 0; k < rowCount(); ++k)
      database->executeFormatted("INSERT INTO r (k,v,x) VALUES (%d,'%s',%d.5)", k, valueText(k).c_str(), k);
    database->commit();

    const std::string peer = folder.file("access.sqlite");
    sqlite3_open(peer.c_str(), &sqlite);
    sqlite3_exec(sqlite, "CREATE TABLE r (k INTEGER PRIMARY KEY, v TEXT NOT NULL, x REAL NOT NULL)", nullptr, nullptr,
                 nullptr);
    // One transaction around all inserts; without it SQLite would commit each row separately and
    // the fill would take far longer.
    sqlite3_exec(sqlite, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(sqlite, "INSERT INTO r (k,v,x) VALUES (?,?,?)", -1, &insert, nullptr);
    for (int k = 0; k < rowCount(); ++k) {
      const std::string v = valueText(k);
      sqlite3_bind_int(insert, 1, k);
      // SQLITE_TRANSIENT makes SQLite take its own copy, since v is gone after this pass of the
      // loop.
      sqlite3_bind_text(insert, 2, v.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(insert, 3, k + 0.5);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(sqlite, "COMMIT", nullptr, nullptr, nullptr);
  }
  // The body runs before any member is destroyed, so both databases are closed while the folder
  // object still exists.
  ~Fixture() {
    database.reset();
    sqlite3_close(sqlite);
  }

  TempFolder folder;
  HTesselDesktop desktop;
  std::unique_ptr<HDatabase> database;
  sqlite3* sqlite = nullptr;
};

// The fill happens on the first call, which main() makes before the benchmarks start, so no
// measurement includes it.
Fixture& fixture() {
  static Fixture made;
  return made;
}

void Driver_FetchAll(benchmark::State& state) {
  Fixture& f = fixture();
  RowMapping mapping;
  for (auto _ : state) {
    // The array is released at the end of each pass, so that cost is part of the measured time.
    // The query goes in as an argument to "%s" and is not read as a format itself.
    std::unique_ptr<HPtrArray<Row>> rows(f.database->selectAllSql<HPtrArray<Row>>(&mapping, "%s", kQuery));
    if (!rows || rows->count() != rowCount()) state.SkipWithError("fetch failed");
    benchmark::DoNotOptimize(rows.get());
  }
  state.SetItemsProcessed(state.iterations() * rowCount());
}

void Engine_FetchLoop(benchmark::State& state) {
  Fixture& f = fixture();
  auto* connection = static_cast<HTesselDatabase*>(f.database.get());
  HEngineDatabase& engine = *connection->openDatabase()->engine();
  // Allocated outside the loop and reused for every row, so the engine side pays for no allocation
  // per text.
  std::vector<char> text(static_cast<std::size_t>(engine.maxDataSize(1)) + 1);
  for (auto _ : state) {
    HFetchBuffer buffer(3, connection->session());
    if (!runQuery(engine, &buffer, kQuery, nullptr)) state.SkipWithError("query failed");
    std::int32_t k = 0;
    double x = 0;
    // The slot types are read only after runQuery() has succeeded in starting the query. From here
    // each fetchRow() delivers into these three variables.
    buffer.set(0, buffer.slot(0)->type, &k, sizeof k);
    buffer.set(1, buffer.slot(1)->type, text.data(), static_cast<std::int32_t>(text.size()));
    buffer.set(2, buffer.slot(2)->type, &x, sizeof x);
    std::int64_t sum = 0;
    int rows = 0;
    // Stops on failure as well as at the end of the data; the row count checked afterwards exposes
    // a fetch that broke off early.
    for (int end = 0; fetchRow(engine, buffer, end) && !end;) {
      sum += k + text[0];
      ++rows;
    }
    closeQuery(engine, buffer);
    if (rows != rowCount()) state.SkipWithError("fetch failed");
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * rowCount());
}

void Driver_SelectByKey(benchmark::State& state) {
  Fixture& f = fixture();
  RowMapping mapping;
  // The statement's text up to the key, made once.
  HStringBuilder select;
  // The doubled percent sign survives this first formatting as a single one, leaving "SELECT k,v,x
  // FROM r WHERE k = %d" for selectOneSql() to fill in with the key.
  select.printf("%s WHERE k = %%d", kQuery);
  const std::string format = select.text();
  int k = 0;
  for (auto _ : state) {
    Row row;
    if (!f.database->selectOneSql(&mapping, &row, format.c_str(), k)) state.SkipWithError("select failed");
    benchmark::DoNotOptimize(row.x);
    // Jumps through the table instead of reading neighbours: with 100000 rows the keys run 0,
    // 7919, 15838 and, after thirteen steps, 2947. As 7919 is prime, every key comes up once
    // before any repeats, unless the row count is a multiple of 7919.
    k = (k + 7919) % rowCount();
  }
}

// The engine's own select by key on the same text, to tell the layer's
// share from the engine's.
void Engine_SelectByKey(benchmark::State& state) {
  Fixture& f = fixture();
  auto* connection = static_cast<HTesselDatabase*>(f.database.get());
  HEngineDatabase& engine = *connection->openDatabase()->engine();
  std::vector<char> text(static_cast<std::size_t>(engine.maxDataSize(1)) + 1);
  int k = 0;
  for (auto _ : state) {
    // Built inside the loop on purpose of comparison: the driver also formats its key into text
    // for each select.
    const std::string query = std::string(kQuery) + " WHERE k = " + std::to_string(k);
    HFetchBuffer buffer(3, connection->session());
    std::int32_t key = 0;
    double x = 0;
    if (!runQuery(engine, &buffer, query.c_str(), nullptr)) state.SkipWithError("query failed");
    buffer.set(0, buffer.slot(0)->type, &key, sizeof key);
    buffer.set(1, buffer.slot(1)->type, text.data(), static_cast<std::int32_t>(text.size()));
    buffer.set(2, buffer.slot(2)->type, &x, sizeof x);
    int end = 0;
    // The key is known to exist, so reaching the end on the first fetch is an error too.
    if (!fetchRow(engine, buffer, end) || end) state.SkipWithError("fetch failed");
    closeQuery(engine, buffer);
    benchmark::DoNotOptimize(x);
    k = (k + 7919) % rowCount();
  }
}

void Sqlite_SelectByKey(benchmark::State& state) {
  Fixture& f = fixture();
  sqlite3_stmt* select = nullptr;
  // Prepared once outside the loop, so parsing is not part of the time per key.
  sqlite3_prepare_v2(f.sqlite, "SELECT k,v,x FROM r WHERE k = ?", -1, &select, nullptr);
  int k = 0;
  for (auto _ : state) {
    sqlite3_bind_int(select, 1, k);
    if (sqlite3_step(select) != SQLITE_ROW) state.SkipWithError("select failed");
    Row row;
    row.k = sqlite3_column_int(select, 0);
    const char* v = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    // The text belongs to SQLite and is valid only until the statement is stepped, reset or
    // finalized, so it is copied before the reset below.
    row.v = new char[std::strlen(v) + 1];
    std::strcpy(row.v, v);
    row.x = sqlite3_column_double(select, 2);
    // Must come before the next bind, which SQLite refuses on a statement that is still running.
    sqlite3_reset(select);
    benchmark::DoNotOptimize(row.x);
    k = (k + 7919) % rowCount();
  }
  sqlite3_finalize(select);
}

}  // namespace

BENCHMARK(Driver_FetchAll)->Unit(benchmark::kMillisecond);
BENCHMARK(Engine_FetchLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(Driver_SelectByKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(Engine_SelectByKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sqlite_SelectByKey)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  // Removes the benchmark library's own flags from argv; anything left over ends the program
  // before the costly fill.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  fixture();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%d rows", rowCount());
  // The names must match the functions registered above. In each pair the first time is divided by
  // the second, so 2 means the first takes twice as long.
  reporter.printRatios({{"Driver_FetchAll", "Engine_FetchLoop", "fetch all rows into objects"},
                        {"Driver_SelectByKey", "Sqlite_SelectByKey", "select one row by key"},
                        {"Driver_SelectByKey", "Engine_SelectByKey", "select by key, layer over engine"},
                        {"Engine_SelectByKey", "Sqlite_SelectByKey", "select by key, engine over sqlite"}},
                       "peer", benchmark::kMicrosecond);
  benchmark::Shutdown();
  return 0;
}
