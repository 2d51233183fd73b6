// Each statement the access layer generates from one small mapping: its
// text as a recording driver receives it, and its effect when the engine
// driver runs it, read back from the table.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "TestDatabase.h"
#include "foundation/datamodel/HLongValueHolder.h"

namespace {

// A row of t: an integer key, a text and a long text (which has no literal
// and so travels as a parameter).
struct Row {
  ~Row() {
    delete[] b;
    delete[] c;
  }
  std::int32_t a = 0;
  char* b = nullptr;
  char* c = nullptr;
};

char* copyOf(const char* text) {
  char* out = new char[std::strlen(text) + 1];
  std::strcpy(out, text);
  return out;
}

void setRow(Row& row, std::int32_t a, const char* b, const char* c) {
  row.a = a;
  delete[] row.b;
  delete[] row.c;
  row.b = copyOf(b);
  row.c = copyOf(c);
}

class RowMapping : public HSqlTableMapping {
 public:
  RowMapping() : HSqlTableMapping("t", nullptr, 0) {
    addColumn("a", offsetof(Row, a), 1);
    addColumn("b", offsetof(Row, b), kBindingString);
    addColumn("c", new HMemberPath(offsetof(Row, c)), new HLongStringType(8));
  }
  void* newObject() override { return new Row(); }
  void deleteObject(void* object) override { delete static_cast<Row*>(object); }
  void deleteResults(HPtrArrayBase* results) override { delete static_cast<HPtrArray<Row>*>(results); }
};

using RowArray = HPtrArray<Row>;

// "a:b:c" of every row in key order.
std::string contents(HDatabase& database) {
  RowMapping mapping;
  std::unique_ptr<RowArray> rows(database.selectAll<RowArray>(&mapping, nullptr, "ORDER BY a"));
  if (!rows) return "(failed)";
  std::string out;
  for (int i = 0; i < rows->count(); ++i) {
    const Row& row = *rows->at(i);
    out += (i ? " " : "") + std::to_string(row.a) + ":" + (row.b ? row.b : "") + ":" + (row.c ? row.c : "");
  }
  return out;
}

struct Case {
  const char* name;
  // What the operation hands to the driver last.
  const char* text;
  std::function<int(HDatabase&, RowMapping&)> run;
  // The table afterwards; it starts with the rows 1:x:long-one and 2:y:long-two.
  const char* after;
};

int updateThroughCursor(HDatabase& database, RowMapping& mapping) {
  HCursor* cursor = nullptr;
  std::unique_ptr<RowArray> rows(database.selectAll<RowArray>(&mapping, &cursor, "WHERE a = %d", 1));
  std::unique_ptr<HCursor> owned(cursor);
  if (!rows || rows->count() != 1 || !cursor) return 0;
  setRow(*rows->at(0), 1, "z", "long-three");
  return database.updateCurrent(&mapping, rows->at(0), cursor);
}

int deleteThroughCursor(HDatabase& database, RowMapping& mapping) {
  HCursor* cursor = nullptr;
  std::unique_ptr<RowArray> rows(database.selectAll<RowArray>(&mapping, &cursor, "WHERE a = %d", 2));
  std::unique_ptr<HCursor> owned(cursor);
  if (!rows || rows->count() != 1 || !cursor) return 0;
  return database.deleteCurrent(&mapping, rows->at(0), cursor);
}

const Case kCases[] = {
    {"select", "SELECT a,b,c FROM t WHERE a = 2",
     [](HDatabase& db, RowMapping& m) {
       Row row;
       return db.selectOne(&m, &row, nullptr, "WHERE a = %d", 2) && row.a == 2 && std::strcmp(row.c, "long-two") == 0;
     },
     "1:x:long-one 2:y:long-two"},
    {"insert", "INSERT INTO t ( a,b,c) VALUES (3,'it''s',:1)",
     [](HDatabase& db, RowMapping& m) {
       Row row;
       setRow(row, 3, "it's", "long-four");
       return db.insert(&m, &row, nullptr);
     },
     "1:x:long-one 2:y:long-two 3:it's:long-four"},
    {"update where", "UPDATE t SET  a = 2,b = 'w',c = :1 WHERE a = 2",
     [](HDatabase& db, RowMapping& m) {
       Row row;
       setRow(row, 2, "w", "long-five");
       return db.updateWhere(&m, &row, "WHERE a = %d", 2);
     },
     "1:x:long-one 2:w:long-five"},
    {"delete where", "DELETE FROM t WHERE a = 1",
     [](HDatabase& db, RowMapping& m) { return db.deleteWhere(&m, "WHERE a = %d", 1); }, "2:y:long-two"},
    {"delete all", "DELETE FROM t", [](HDatabase& db, RowMapping& m) { return db.deleteAll(&m); }, ""},
    {"update current", "UPDATE t SET a = 1,b = 'z',c = :1", updateThroughCursor, "1:z:long-three 2:y:long-two"},
    {"delete current", "DELETE FROM t", deleteThroughCursor, "1:x:long-one"},
    {"next value", "SELECT next_value FROM g",
     [](HDatabase& db, RowMapping&) {
       std::int32_t first = 0, second = 0;
       return db.nextValue("g", &first) && db.nextValue("g", &second) && second == first + 1;
     },
     "1:x:long-one 2:y:long-two"},
    {"count", "SELECT count(*) FROM t",
     [](HDatabase& db, RowMapping&) {
       std::int32_t count = 0;
       return db.countRows(&count, "FROM %s", "t") && count == 2;
     },
     "1:x:long-one 2:y:long-two"},
};

}  // namespace

TEST(GeneratedStatements, TextsAsTheDriverReceivesThem) {
  for (const Case& c : kCases) {
    TestDatabase recorder;
    // The current-row cases first select the row they change; the one-value
    // queries get no row (their checks fail, their texts are recorded).
    const bool throughCursor = std::strstr(c.name, "current") != nullptr;
    if (throughCursor || std::strcmp(c.name, "select") == 0)
      recorder.rows = {[](void* object) { setRow(*static_cast<Row*>(object), 1, "x", "long-one"); }};
    RowMapping mapping;
    c.run(recorder, mapping);
    ASSERT_FALSE(recorder.statements.empty()) << c.name;
    EXPECT_EQ(recorder.statements.at(throughCursor ? 1 : 0), c.text) << c.name;
  }
}

TEST_F(DriverTest, GeneratedStatementsRunOnTheEngine) {
  int fileNumber = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh file for each case: the engine has no DROP.
    database.reset();
    path = folder.file(("case-" + std::to_string(++fileNumber) + ".mvd").c_str());
    database.reset(connect());
    ASSERT_NE(database, nullptr);
    ASSERT_EQ(database->executeFormatted("%s", "CREATE TABLE t (a INTEGER NOT NULL,b VARCHAR,c TEXT)"), 1)
        << reports.text();
    database->executeFormatted("%s", "CREATE GENERATOR g");
    RowMapping mapping;
    Row one, two;
    setRow(one, 1, "x", "long-one");
    setRow(two, 2, "y", "long-two");
    RowArray seed;
    seed.add(&one);
    seed.add(&two);
    ASSERT_EQ(database->insertAll(&mapping, &seed), 1) << reports.text();
    EXPECT_EQ(c.run(*database, mapping), 1) << reports.text();
    EXPECT_EQ(contents(*database), c.after);
    EXPECT_EQ(reports.length(), 0) << reports.text();
  }
}
