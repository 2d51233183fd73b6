// Statements of the engine's dialect lexed and parsed per second, and parsed
// and compiled into plans, beside SQLite preparing the same texts; and the
// parse cut into its steps (lexing, the Earley chart and derivation, copying
// the tree) to show which costs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

#include "dbengine/sql/HBindList.h"
#include "dbengine/sql/HEngineSession.h"
#include "dbengine/sql/compile/HStatementDescription.h"
#include "dbengine/sql/compile/nameResolution.h"
#include "dbengine/sql/compile/queryCompiler.h"
#include "dbengine/sql/parse/HSqlLexer.h"
#include "dbengine/sql/parse/sqlGrammar.h"
#include "dbengine/sql/plan/HDeletePlan.h"
#include "dbengine/sql/plan/HUpdatePlan.h"
#include "dbengine/sql/plan/planBuilder.h"
#include "dbengine/sql/statements/sqlCommand.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/catalogLookups.h"
#include "dbengine/storage/catalogRows.h"
#include "dbengine/storage/orderedIndexes.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/grammar/HEarleyParser.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/grammar/HTokenArrayReader.h"
#include "foundation/io/HStringReader.h"
#include "tests/support/TempFolder.h"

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
// Counted from the array, so a statement added to it enters the loops and the rates by itself.
// Places matter too: bindsFor picks out statement 1 by its index.
constexpr int kStatementCount = static_cast<int>(sizeof kStatements / sizeof kStatements[0]);

// One iteration runs the whole list, so the iteration count is multiplied by the list's length:
// 1000 iterations are 10000 statements. kIsRate then divides by the measured time. Call it after
// the timing loop, when the count is complete.
void statementsPerSecond(benchmark::State& state) {
  state.counters["statements/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kStatementCount, benchmark::Counter::kIsRate);
}

// Built at the first call and kept until the program ends. The callers fetch it before their
// timing loops, so building the lexer and parser is not timed. It is given no relation manager
// here: it serves lexing and parsing, while compiling uses CompileDatabase's session.
HEngineSession& session() {
  static HEngineSession shared;
  return shared;
}

void DialectParseCommand(benchmark::State& state) {
  HEngineSession& s = session();
  for (auto _ : state) {
    for (const char* text : kStatements) {
      // The tree is freed at the end of each round, so its release is part of the measured cost.
      std::unique_ptr<HParseTree> tree(parseCommand(s, text));
      if (!tree) state.SkipWithError(s.errorText());
      benchmark::DoNotOptimize(tree.get());
    }
  }
  statementsPerSecond(state);
}
BENCHMARK(DialectParseCommand)->Unit(benchmark::kMicrosecond);

// Pulls tokens from the shared lexer and drops them, so neither parsing nor token storage is in
// the figure.
void DialectLexOnly(benchmark::State& state) {
  HSqlLexer& lexer = *session().lexer();
  std::int64_t tokens = 0;
  for (auto _ : state) {
    for (const char* text : kStatements) {
      HStringReader reader(text);
      lexer.setInput(&reader);
      // The end token stops the loop before the increment, so it is not counted.
      for (HToken t = lexer.nextToken(); t.kind != kSqlEnd; t = lexer.nextToken()) ++tokens;
      // The lexer outlives the reader, which dies at the end of this round. Taking the input away
      // keeps the lexer from holding a dangling pointer.
      lexer.setInput(nullptr);
    }
  }
  statementsPerSecond(state);
  // The count already runs over all iterations, so it is not multiplied again as the statement
  // count is.
  state.counters["tokens/s"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(DialectLexOnly)->Unit(benchmark::kMicrosecond);

// The tokens of every statement, the end token included.
std::vector<HTokenArray> lexedStatements() {
  // Sized at once, so the tokens of statement i stand at index i.
  std::vector<HTokenArray> all(kStatementCount);
  HSqlLexer& lexer = *session().lexer();
  for (int i = 0; i < kStatementCount; ++i) {
    HStringReader reader(kStatements[i]);
    lexer.setInput(&reader);
    HToken t;
    // The token is added before it is tested, which puts the end token into the array as well.
    do {
      t = lexer.nextToken();
      all[static_cast<std::size_t>(i)].add(t);
    } while (t.kind != kSqlEnd);
    lexer.setInput(nullptr);
  }
  return all;
}

// Lexing is done before the loop, so the time covers the parser, the small reader over the ready
// tokens and the release of the node.
void DialectEarleyOnly(benchmark::State& state) {
  HEarleyParser& parser = *session().parser();
  std::vector<HTokenArray> statements = lexedStatements();
  for (auto _ : state) {
    for (HTokenArray& tokens : statements) {
      // The token arrays are used again in every iteration; a new reader for each parse starts at
      // the first token.
      HTokenArrayReader reader(&tokens);
      std::unique_ptr<HParseNode> node(parser.parse(reader));
      if (!node) state.SkipWithError("no parse");
      benchmark::DoNotOptimize(node.get());
    }
  }
  statementsPerSecond(state);
}
BENCHMARK(DialectEarleyOnly)->Unit(benchmark::kMicrosecond);

// Lexes and parses before the loop and keeps the nodes. What is timed is building an HParseTree
// from each node and destroying it.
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

// The same two tables in a database file of the engine's own, with an index
// on each table's join column, opened as the engine driver opens files (a
// 1024-page cache, no lock counters).
struct CompileDatabase {
  // The order is fixed: the file must exist before the manager opens it, the manager must be set
  // before db() is used, and a table's rows must be in the catalog before addIndex looks the table
  // up.
  CompileDatabase() {
    options.cacheSlots = 1024;
    options.lockTracking = 0;
    options.growthPauseMilliseconds = 0;
    options.commitPauseMilliseconds = 0;
    const std::string path = folder.file("bench.mvd");
    {
      // The block ends the creating storage before the relation manager opens the same path.
      HStorage storage(nullptr);
      createDatabase(storage, path.c_str(), 10, options);
    }
    session.setRelationManager(new HRelationManager(path.c_str(), options, &session.messages()));
    addTable("LINKS", {{"ID", kTypeInteger},
                       {"NAME", kTypeVarchar},
                       {"URL", kTypeVarchar},
                       {"FOLDER", kTypeInteger},
                       {"OWNER", kTypeVarchar}});
    addTable("FOLDERS", {{"ID", kTypeInteger}, {"NAME", kTypeVarchar}, {"OWNER", kTypeVarchar}});
    // The last argument is the column's place in the list given to addTable, counted from 1:
    // FOLDER is fourth in LINKS, and ID is first in FOLDERS.
    addIndex("LINKS", "LINKS_FOLDER", "FOLDER", 4);
    addIndex("FOLDERS", "FOLDERS_ID", "ID", 1);
  }

  HRelationManager& db() { return *session.relationManager(); }

  // Does by hand what a catalog change needs: stores the row, enters it in the indexes of that
  // system relation, and drops cached answers. The values are given as addresses of the caller's
  // variables, which must live until the call returns.
  std::uint32_t addCatalogRow(int r, std::vector<HTypedValue> values) {
    std::int32_t row = -1;
    std::uint32_t record = 0;
    // Fills two different numbers: row is what the index entries are made from, record is returned
    // so that addIndex can change the stored row later.
    storeRow(db().storage, db().systemTableRow(r), values.data(), static_cast<int>(values.size()), 0, row, record);
    for (int i = 0; i < kSystemIndexCount; ++i) {
      // All system indexes are walked and those of other relations passed over. An index left out
      // would not lead to the new row.
      if (systemIndex(i).relation != r) continue;
      const std::vector<HColumnDesc> keys = systemIndexKeys(i);
      indexInsert(db().storage, indexHandleOf(db(), db().systemIndexRow(i)), db().systemRelationOf(r), row, keys);
    }
    // Stored beside the row operations: the cached catalog answers go too.
    db().catalogRows.forgetRelation(r);
    return record;
  }

  // Describes a table by one row in kDbTables and one in kDbColumns for each column. It stores no
  // rows in the table itself.
  void addTable(const char* name, std::vector<std::pair<const char*, std::int32_t>> columns) {
    const std::int32_t zero = 0;
    const std::int32_t one = 1;
    addCatalogRow(kDbTables, {{kTypeVarchar, name}, {kTypeRelation, nullptr}, {kTypeInteger, &zero}});
    // Counts from 1 because c is also the stored column position; the list is read at c - 1. OWNER
    // of LINKS has position 5 and comes from columns[4].
    for (std::int32_t c = 1; c <= static_cast<std::int32_t>(columns.size()); ++c) {
      const auto& column = columns[static_cast<std::size_t>(c - 1)];
      addCatalogRow(kDbColumns, {{kTypeVarchar, name},
                                 {kTypeVarchar, column.first},
                                 {kTypeInteger, &column.second},
                                 {kTypeInteger, &c},
                                 {kTypeInteger, &one}});
    }
  }

  // The catalog row goes in first with a null index value, since the handle is not known until
  // buildIndex returns; the last step writes it into that row.
  void addIndex(const char* table, const char* name, const char* column, std::int32_t position) {
    const std::int32_t zero = 0;
    const std::int32_t one = 1;
    const std::uint32_t index = addCatalogRow(kDbIndice, {{kTypeVarchar, table},
                                                          {kTypeVarchar, name},
                                                          {kTypeIndex, nullptr},
                                                          {kTypeInteger, &zero},
                                                          {kTypeInteger, &zero}});
    addCatalogRow(kDbIndiceColumns, {{kTypeVarchar, name}, {kTypeVarchar, column}, {kTypeInteger, &one}});
    // The key type is fixed as integer, so the column named must be an integer one, as FOLDER and
    // ID are.
    const std::vector<HColumnDesc> keys = {{HString(column), kTypeInteger, position, 1}};
    const std::uint32_t handle = buildIndex(db().storage, findTableRow(db(), table), keys);
    setRecordWord(db().storage, index, catalogColumn::kIndexData + 1, handle);
  }

  // Members are destroyed in reverse order, so the session goes before the folder that holds its
  // database file.
  TempFolder folder;
  HPageFileOptions options;
  HEngineSession session;
};

// The bind types each statement's parameters take.
HBindList bindsFor(int statement) {
  // Five slots suffice for the longest parameter list, :0 to :4 of the first insert. Statements
  // without parameters get a list too, so that one index serves both statements and binds.
  HBindList binds(5);
  const std::int32_t insertTypes[] = {kTypeInteger, kTypeVarchar, kTypeVarchar, kTypeInteger, kTypeVarchar};
  // Statement 1 compares :0 with f.owner, a text. The other lists follow the insert's columns: id,
  // name, url, folder, owner.
  for (int i = 0; i < 5; ++i) binds.slot(i)->type = statement == 1 ? kTypeVarchar : insertTypes[i];
  return binds;
}

// What the engine makes of a statement before it runs: a SELECT's plan, an
// UPDATE's or DELETE's plan, an INSERT's columns and values, a table
// definition's types. 1 or 0.
int compileStatement(HEngineSession& session, HParseTree& tree, const HBindList& binds) {
  // Plans and values are built and dropped without being run, so the database stays as it was and
  // the same statement can be compiled again.
  switch (tree.type()) {
    case kSqlSelectStatement: {
      HStatementDescription description;
      // The steps build on one description in this order, and the first that fails ends the chain.
      if (!resolveQuerySources(session, description, tree, &binds) ||
          !compileSelectClauses(session, description, tree, &binds) || !checkSelectRules(session, description))
        return 0;
      std::unique_ptr<HQueryPlan> plan(buildQueryPipeline(session, description, &binds));
      return plan ? 1 : 0;
    }
    case kSqlInsertStatement: {
      std::vector<std::uint32_t> rows;
      HParseTree& table = *tree.child(sqlTree::kInsertTable);
      // The order of the two calls matters to a reader: the columns are loaded through
      // upperCaseName before resolveTable takes the name's text from the tree.
      if (!loadTableColumns(session, upperCaseName(table), rows) || !resolveTable(session, table.text().text(), 0))
        return 0;
      std::vector<HParseTree*> names;
      HParseTree& list = *tree.child(sqlTree::kInsertColumns);
      // The names are the odd children, so five columns are found at 1, 3, 5, 7 and 9; what stands
      // between them is skipped.
      for (int i = 1; i < list.childCount(); i += 2) names.push_back(list.child(i));
      std::vector<HColumnDesc> columns;
      if (!matchInsertColumns(session, rows, names, columns)) return 0;
      HParseTree& values = *tree.child(sqlTree::kInsertValues);
      HStatementDescription description;
      // i steps over the value list as above while c counts columns: child 1 goes with column 0,
      // child 9 with column 4. This needs a column for every value; both inserts name five of
      // each.
      for (int i = 1, c = 0; i < values.childCount(); i += 2, ++c) {
        std::unique_ptr<HSqlValue> value(
            bindValue(session, *values.child(i), columns[static_cast<std::size_t>(c)].type, description, &binds));
        if (!value) return 0;
      }
      return 1;
    }
    case kSqlUpdateStatement: {
      std::unique_ptr<HUpdatePlan> plan(compileUpdate(session, tree, &binds));
      return plan ? 1 : 0;
    }
    case kSqlDeleteStatement: {
      std::unique_ptr<HDeletePlan> plan(compileDelete(session, tree, &binds));
      return plan ? 1 : 0;
    }
    case kSqlCreateTable: {
      HParseTree& columns = *tree.child(sqlTree::kCreateTableColumns);
      for (int i = 1; i < columns.childCount(); i += 2) {
        std::int32_t type = 0;
        // The second child of a column definition is its type. The type found is not kept, as just
        // its being known counts, and no table is made.
        if (!parseTypeName(session, type, *columns.child(i)->child(1))) return 0;
      }
      return 1;
    }
    // The commit ends here: it has nothing to compile and counts as a success.
    default: return 1;
  }
}

void DialectParseAndCompile(benchmark::State& state) {
  // The file, its catalog and the binds are made before the loop and stay out of the time.
  CompileDatabase database;
  HEngineSession& s = database.session;
  std::vector<HBindList> binds;
  for (int i = 0; i < kStatementCount; ++i) binds.push_back(bindsFor(i));
  for (auto _ : state) {
    for (int i = 0; i < kStatementCount; ++i) {
      // Cleared before each statement, so messages do not pile up over the iterations and an error
      // shown belongs to the statement at hand.
      s.clearMessages();
      std::unique_ptr<HParseTree> tree(parseCommand(s, kStatements[i]));
      // A null tree stops the test before it is dereferenced.
      if (!tree || !compileStatement(s, *tree, binds[static_cast<std::size_t>(i)])) state.SkipWithError(s.errorText());
    }
  }
  statementsPerSecond(state);
}
BENCHMARK(DialectParseAndCompile)->Unit(benchmark::kMicrosecond);

// The compiler's share: trees parsed once and compiled again and again (the
// names they hold are upper case after the first time).
void DialectCompileOnly(benchmark::State& state) {
  CompileDatabase database;
  HEngineSession& s = database.session;
  std::vector<HBindList> binds;
  std::vector<std::unique_ptr<HParseTree>> trees;
  for (int i = 0; i < kStatementCount; ++i) {
    binds.push_back(bindsFor(i));
    // Tree i and binds i belong to statement i, so both lists are filled in the same round.
    trees.emplace_back(parseCommand(s, kStatements[i]));
  }
  for (auto _ : state) {
    for (int i = 0; i < kStatementCount; ++i) {
      s.clearMessages();
      if (!compileStatement(s, *trees[static_cast<std::size_t>(i)], binds[static_cast<std::size_t>(i)]))
        state.SkipWithError(s.errorText());
    }
  }
  statementsPerSecond(state);
}
BENCHMARK(DialectCompileOnly)->Unit(benchmark::kMicrosecond);

// Every engine object builds its lexer and parser once, when it opens.
void SessionBuild(benchmark::State& state) {
  // Each iteration builds a session and destroys it, so both are in the time. No statement runs,
  // hence no statement rate.
  for (auto _ : state) {
    HEngineSession built;
    benchmark::DoNotOptimize(built.parser());
  }
}
BENCHMARK(SessionBuild)->Unit(benchmark::kMillisecond);

// SQLite prepares only statements over tables it knows.
sqlite3* sqliteWithSchema() {
  sqlite3* db = nullptr;
  // The database lives in memory until the caller closes the handle. It has no bookmarks table:
  // with one, preparing the create statement would fail.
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
      // Preparing compiles without running, so the create table makes nothing and can be prepared
      // again in the next iteration. The -1 has the text read up to its terminating zero.
      if (sqlite3_prepare_v2(db, text, -1, &statement, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
      // Timed like the release of the trees above. It accepts the null left by a failed prepare,
      // and a statement not finalized would keep sqlite3_close from closing the database.
      sqlite3_finalize(statement);
    }
  }
  statementsPerSecond(state);
  sqlite3_close(db);
}
BENCHMARK(SqlitePrepare)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
