/*
 * Feeds the same random schemas, rows and statements to this engine and to an in-memory SQLite
 * database and requires equal results. In each round the generator first makes the tables, then
 * the rows, then a run of queries mixed with updates and deletes, so later queries see changed
 * data. Both sides turn a result row into one string with the same number format, which makes
 * comparing rows a comparison of strings. A round depends only on its seed, so a mismatch can be
 * repeated.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/dbengine/sql/EngineDatabaseFixture.h"

// Generated schemas, rows and statements in the part of the dialect whose
// meaning SQLite shares (NOT NULL INTEGER, REAL and VARCHAR columns, values
// within 32 bits, texts without quotes, WHERE with =, IN and IS NULL,
// equality joins, GROUP BY with COUNT, SUM, MIN and MAX, ORDER BY on a
// unique key, UPDATE and DELETE by equality) run on this engine and on
// SQLite; the results are compared as multisets, in order where ORDER BY
// makes the order unique.
//
// DBENGINE_DIFF_ROUNDS (default 12) sets the number of generated schemas.

namespace {

// schema() casts a random 0 to 2 to this type, so the values must stay consecutive from 0; a new
// kind also needs a wider draw there.
enum class Kind { kInteger, kReal, kText };

struct Column {
  std::string name;
  Kind kind;
};

struct Table {
  std::string name;
  // Column 0 is the INTEGER key K, unique.
  std::vector<Column> columns;
  // The K of the next row, raised by each insert and never lowered, so keys stay unique within a
  // table.
  int nextKey = 0;
};

// A result row: its values joined by "|", numbers as doubles printed the
// same way on both sides.
using Row = std::string;
// Seventeen significant digits tell any two different doubles apart. The same format is handed to
// the engine fixture's select, and both sides have to use it or equal numbers would print
// differently.
constexpr const char* kNumberForm = "%.17g";

const char* typeName(Kind kind) {
  switch (kind) {
    case Kind::kInteger: return "INTEGER";
    case Kind::kReal: return "REAL";
    default: return "VARCHAR";
  }
}

std::string number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, kNumberForm, v);
  return text;
}

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  // Gives 0 to n - 1, since the distribution includes both ends. n must be at least 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool chance(int percent) { return pick(100) < percent; }

  // Few distinct values, so that equalities, joins and groups meet.
  std::string literal(Kind kind) {
    switch (kind) {
      case Kind::kInteger: return std::to_string(pick(9) - 4);
      // Quarters from -1.5 to 1.5, so a draw of 7 gives 0.25. These are exact in binary, so a sum
      // comes out the same whatever order the two engines add the rows in.
      case Kind::kReal: return number((pick(13) - 6) / 4.0);
      default: {
        static const char* const texts[] = {"a", "b", "ab", "ba", "abc", "Z", "zz"};
        return std::string("'") + texts[pick(7)] + "'";
      }
    }
  }

  std::vector<Table> schema() {
    std::vector<Table> tables(static_cast<std::size_t>(1 + pick(3)));
    for (std::size_t t = 0; t < tables.size(); ++t) {
      tables[t].name = "T" + std::to_string(t);
      tables[t].columns.push_back({"K", Kind::kInteger});
      // At least one column besides K: grouping and updating pick from index 1 onwards and would
      // have nothing to choose otherwise.
      const int extra = 1 + pick(3);
      for (int c = 0; c < extra; ++c)
        tables[t].columns.push_back({"C" + std::to_string(c), static_cast<Kind>(pick(3))});
    }
    return tables;
  }

  // Raises the table's nextKey, so the text must be run once on each side and not generated twice.
  // A first row reads "insert into T0 (K, C0) values (0, 'a')".
  std::string insert(Table& table) {
    std::string names;
    std::string values;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      names += (c ? ", " : "") + table.columns[c].name;
      values += (c ? ", " : "") + (c == 0 ? std::to_string(table.nextKey) : literal(table.columns[c].kind));
    }
    ++table.nextKey;
    return "insert into " + table.name + " (" + names + ") values (" + values + ")";
  }

  // A condition on one column of the table (alias a).
  std::string condition(const Table& table, const std::string& alias) {
    const Column& column = table.columns[static_cast<std::size_t>(pick(static_cast<int>(table.columns.size())))];
    const std::string name = alias.empty() ? column.name : alias + "." + column.name;
    // Half the conditions are equalities, four in ten are lists (5 to 7 IN, 8 NOT IN), and 9 is a
    // null test.
    const int form = pick(10);
    if (form < 5) return name + " = " + literal(column.kind);
    if (form < 9) {
      std::string list = literal(column.kind);
      const int more = pick(3);
      for (int i = 0; i < more; ++i) list += ", " + literal(column.kind);
      return name + (form == 8 ? " not in (" : " in (") + list + ")";
    }
    // All columns are declared NOT NULL, so the first form selects no row and the second every
    // row.
    return name + (chance(50) ? " is null" : " is not null");
  }

  std::string where(const Table& table, const std::string& alias = std::string()) {
    if (chance(25)) return "";
    std::string text = " where " + condition(table, alias);
    if (chance(30)) text += " and " + condition(table, alias);
    return text;
  }

  // A SELECT and whether its order is to be compared; columns is the
  // number of select items.
  std::string select(const std::vector<Table>& tables, bool& ordered, int& columns) {
    ordered = false;
    const Table& t = tables[static_cast<std::size_t>(pick(static_cast<int>(tables.size())))];
    const int form = pick(4);
    // A schema with one table always takes this form, as there is nothing to join; grouping is
    // therefore tried only where there are two or more.
    if (form == 0 || tables.size() < 2) {
      std::string list;
      columns = 0;
      // K comes first and is always taken, because columns is still 0 then; the others follow with
      // a chance of 60 percent. The list is thus never empty, and ORDER BY K settles the order
      // fully.
      for (const Column& c : t.columns)
        if (columns == 0 || chance(60)) list += std::string(columns++ ? ", " : "") + c.name;
      ordered = chance(50);
      return "select " + list + " from " + t.name + where(t) + (ordered ? " order by K" : "");
    }
    if (form == 1) {
      // Group by a column other than the key.
      const Column& g = t.columns[static_cast<std::size_t>(1 + pick(static_cast<int>(t.columns.size()) - 1))];
      std::string list = g.name + ", count(*)";
      columns = 2;
      for (const Column& c : t.columns) {
        // Text columns are left out of the aggregates; K may be among them.
        if (c.kind == Kind::kText || !chance(60)) continue;
        static const char* const aggregates[] = {"sum", "min", "max"};
        list += std::string(", ") + aggregates[pick(3)] + "(" + c.name + ")";
        ++columns;
      }
      return "select " + list + " from " + t.name + where(t) + " group by " + g.name;
    }
    // A join by equality of two columns of the same kind, or of the keys.
    const Table& u = tables[static_cast<std::size_t>(pick(static_cast<int>(tables.size())))];
    // The same table was drawn twice, so the whole choice starts again, form included. At least
    // two tables exist at this point, so a different pair comes up in the end.
    if (&u == &t) return select(tables, ordered, columns);
    // The join falls back to the keys when no other pair of columns has the same kind or none is
    // chosen; of several chosen pairs the last one stays.
    std::string on = "x.K = y.K";
    for (const Column& a : t.columns)
      for (const Column& b : u.columns)
        if (a.name != "K" && a.kind == b.kind && b.name != "K" && chance(40)) on = "x." + a.name + " = y." + b.name;
    columns = 3;
    std::string text =
        "select x.K, y.K, y." + u.columns.back().name + " from " + t.name + " x, " + u.name + " y where " + on;
    if (chance(40)) text += " and " + condition(t, "x");
    return text;
  }

  // There is always a WHERE, and an update sets a column from index 1 onwards, never K. New values
  // could otherwise break the unique key.
  std::string change(const std::vector<Table>& tables) {
    const Table& t = tables[static_cast<std::size_t>(pick(static_cast<int>(tables.size())))];
    const std::string filter = " where " + condition(t, "");
    if (chance(50)) return "delete from " + t.name + filter;
    const Column& c = t.columns[static_cast<std::size_t>(1 + pick(static_cast<int>(t.columns.size()) - 1))];
    return "update " + t.name + " set " + c.name + " = " + literal(c.kind) + filter;
  }

 private:
  std::mt19937 random_;
};

// One private in-memory database, opened and closed with the object, so no rows pass from one
// round to the next.
struct Sqlite {
  Sqlite() { sqlite3_open(":memory:", &db); }
  ~Sqlite() { sqlite3_close(db); }
  bool exec(const std::string& text) { return sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
  bool query(const std::string& text, std::vector<Row>& rows) {
    rows.clear();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, text.c_str(), -1, &statement, nullptr) != SQLITE_OK) return false;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      Row row;
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        if (i > 0) row += "|";
        switch (sqlite3_column_type(statement, i)) {
          case SQLITE_NULL: row += "null"; break;
          case SQLITE_TEXT: row += reinterpret_cast<const char*>(sqlite3_column_text(statement, i)); break;
          // Integers and reals both go through double, so a count of 3 prints as "3" whatever type
          // SQLite gave it.
          default: row += number(sqlite3_column_double(statement, i));
        }
      }
      rows.push_back(row);
    }
    sqlite3_finalize(statement);
    // The loop ends on an error as well as at the end of the rows, and only the last step code
    // tells them apart. The statement is finalized in both cases.
    return step == SQLITE_DONE;
  }
  sqlite3* db = nullptr;
};

int diffRounds() {
  const char* knob = std::getenv("DBENGINE_DIFF_ROUNDS");
  const int rounds = knob ? std::atoi(knob) : 12;
  return rounds > 0 ? rounds : 12;
}

}  // namespace

TEST(Differential, GeneratedStatementsAgreeWithSqlite) {
  const int rounds = diffRounds();
  int statements = 0;
  int rowsCompared = 0;
  int rowsInserted = 0;
  int changes = 0;
  for (int round = 0; round < rounds; ++round) {
    // The seed depends on the round number alone, so round 5 makes the same schema whether 12
    // rounds run or 500.
    Generator g(1000u + static_cast<unsigned>(round));
    EngineDatabase e;
    Sqlite lite;
    std::vector<Table> tables = g.schema();
    for (const Table& t : tables) {
      std::string columns;
      for (const Column& c : t.columns)
        columns += (columns.empty() ? "" : ", ") + c.name + " " + typeName(c.kind) + " not null";
      const std::string create = "create table " + t.name + " (" + columns + ")";
      ASSERT_TRUE(e.run(create.c_str())) << create << "\n" << e.said();
      ASSERT_TRUE(lite.exec(create));
      const std::string key = "alter table " + t.name + " add constraint " + t.name + "_PK primary key (K)";
      ASSERT_TRUE(e.run(key.c_str())) << key << "\n" << e.said();
      // SQLite can't add a primary key to an existing table, so a unique index on K gives the same
      // rule.
      ASSERT_TRUE(lite.exec("create unique index " + t.name + "_PK on " + t.name + " (K)"));
    }
    for (Table& t : tables) {
      // Zero to 29 rows, so empty tables are compared too.
      const int rows = g.pick(30);
      for (int r = 0; r < rows; ++r) {
        const std::string insert = g.insert(t);
        ASSERT_TRUE(e.run(insert.c_str())) << insert << "\n" << e.said();
        ASSERT_TRUE(lite.exec(insert)) << insert;
        ++rowsInserted;
      }
    }
    // Needed on this side only: SQLite commits each statement by itself here. The updates and
    // deletes below are not committed, so the engine's queries have to see the open changes of
    // their own session.
    ASSERT_TRUE(e.run("commit"));
    for (int s = 0; s < 40; ++s) {
      if (g.chance(15)) {
        const std::string change = g.change(tables);
        ASSERT_TRUE(e.run(change.c_str())) << change << "\n" << e.said();
        ASSERT_TRUE(lite.exec(change)) << change;
        ++changes;
      }
      bool ordered = false;
      int columns = 0;
      const std::string query = g.select(tables, ordered, columns);
      std::vector<Row> ours = e.select(query.c_str(), columns, kNumberForm);
      std::vector<Row> theirs;
      // The fixture reports a failed query as the single row "failed", a text the generator never
      // stores.
      ASSERT_NE(ours, std::vector<Row>{"failed"}) << query << "\n" << e.said();
      ASSERT_TRUE(lite.query(query, theirs)) << query << "\n" << sqlite3_errmsg(lite.db);
      // Without a settled order the two engines may return rows differently. Sorting keeps
      // duplicates, so a row returned twice by one side and once by the other still fails.
      if (!ordered) {
        std::sort(ours.begin(), ours.end());
        std::sort(theirs.begin(), theirs.end());
      }
      ASSERT_EQ(ours, theirs) << query;
      ++statements;
      rowsCompared += static_cast<int>(ours.size());
    }
  }
  std::printf("differential: %d schemas, %d rows inserted, %d updates/deletes, %d queries, %d result rows compared\n",
              rounds, rowsInserted, changes, statements, rowsCompared);
}
