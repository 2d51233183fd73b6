// Statements of the engine's dialect lexed and parsed per second, beside
// SQLite preparing the same texts; and the parse cut into its steps (lexing,
// the Earley chart and derivation, copying the tree) to show which costs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/sql/HSqlLexer.h"
#include "dbengine/sql/sqlCommand.h"
#include "foundation/grammar/HEarleyParser.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/grammar/HTokenArrayReader.h"
#include "foundation/io/HStringReader.h"

namespace {

// What the access layer sends, in both dialects' common form.
const char* const kStatements[] = {
    "select id, name, url, folder from links where folder = 12 and owner = 'admin'",
    "select l.id, l.name, f.name from links l, folders f where l.folder = f.id and f.owner = :0 order by 2",
    "select folder, count(*), max(id) from links group by folder order by folder",
    "select id from links where folder in (1, 2, 3, 4, 5) and name is not null",
    "insert into links (id, name, url, folder, owner) values (:0, :1, :2, :3, :4)",
    "insert into links (id, name, url, folder, owner) values (17, 'Home page', 'http://example.org/', 3, 'admin')",
    "update links set name = 'renamed', folder = 4 where id = 17",
    "delete from links where folder = 9 and owner = 'guest'",
    "create table bookmarks (id integer not null, title varchar, created date, folder integer not null)",
    "commit",
};
constexpr int kStatementCount = static_cast<int>(sizeof kStatements / sizeof kStatements[0]);

void statementsPerSecond(benchmark::State& state) {
  state.counters["statements/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kStatementCount, benchmark::Counter::kIsRate);
}

HEngineSession& session() {
  static HEngineSession shared;
  return shared;
}

void DialectParseCommand(benchmark::State& state) {
  HEngineSession& s = session();
  for (auto _ : state) {
    for (const char* text : kStatements) {
      std::unique_ptr<HParseTree> tree(parseCommand(s, text));
      if (!tree) state.SkipWithError(s.errorText());
      benchmark::DoNotOptimize(tree.get());
    }
  }
  statementsPerSecond(state);
}
BENCHMARK(DialectParseCommand)->Unit(benchmark::kMicrosecond);

void DialectLexOnly(benchmark::State& state) {
  HSqlLexer& lexer = *session().lexer();
  std::int64_t tokens = 0;
  for (auto _ : state) {
    for (const char* text : kStatements) {
      HStringReader reader(text);
      lexer.setInput(&reader);
      for (HToken t = lexer.nextToken(); t.kind != kSqlEnd; t = lexer.nextToken()) ++tokens;
      lexer.setInput(nullptr);
    }
  }
  statementsPerSecond(state);
  state.counters["tokens/s"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(DialectLexOnly)->Unit(benchmark::kMicrosecond);

// The tokens of every statement, the end token included.
std::vector<HTokenArray> lexedStatements() {
  std::vector<HTokenArray> all(kStatementCount);
  HSqlLexer& lexer = *session().lexer();
  for (int i = 0; i < kStatementCount; ++i) {
    HStringReader reader(kStatements[i]);
    lexer.setInput(&reader);
    HToken t;
    do {
      t = lexer.nextToken();
      all[static_cast<std::size_t>(i)].add(t);
    } while (t.kind != kSqlEnd);
    lexer.setInput(nullptr);
  }
  return all;
}

void DialectEarleyOnly(benchmark::State& state) {
  HEarleyParser& parser = *session().parser();
  std::vector<HTokenArray> statements = lexedStatements();
  for (auto _ : state) {
    for (HTokenArray& tokens : statements) {
      HTokenArrayReader reader(&tokens);
      std::unique_ptr<HParseNode> node(parser.parse(reader));
      if (!node) state.SkipWithError("no parse");
      benchmark::DoNotOptimize(node.get());
    }
  }
  statementsPerSecond(state);
}
BENCHMARK(DialectEarleyOnly)->Unit(benchmark::kMicrosecond);

void DialectTreeCopyOnly(benchmark::State& state) {
  HEarleyParser& parser = *session().parser();
  std::vector<std::unique_ptr<HParseNode>> nodes;
  for (HTokenArray& tokens : lexedStatements()) {
    HTokenArrayReader reader(&tokens);
    nodes.emplace_back(parser.parse(reader));
  }
  for (auto _ : state) {
    for (const auto& node : nodes) {
      HParseTree tree(*node);
      benchmark::DoNotOptimize(tree.childCount());
    }
  }
  statementsPerSecond(state);
}
BENCHMARK(DialectTreeCopyOnly)->Unit(benchmark::kMicrosecond);

// Every engine object builds its lexer and parser once, when it opens.
void SessionBuild(benchmark::State& state) {
  for (auto _ : state) {
    HEngineSession built;
    benchmark::DoNotOptimize(built.parser());
  }
}
BENCHMARK(SessionBuild)->Unit(benchmark::kMillisecond);

// SQLite prepares only statements over tables it knows.
sqlite3* sqliteWithSchema() {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db,
               "create table links (id integer not null, name varchar, url varchar, folder integer, owner varchar);"
               "create table folders (id integer not null, name varchar, owner varchar);",
               nullptr, nullptr, nullptr);
  return db;
}

void SqlitePrepare(benchmark::State& state) {
  sqlite3* db = sqliteWithSchema();
  for (auto _ : state) {
    for (const char* text : kStatements) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, text, -1, &statement, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
      sqlite3_finalize(statement);
    }
  }
  statementsPerSecond(state);
  sqlite3_close(db);
}
BENCHMARK(SqlitePrepare)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
