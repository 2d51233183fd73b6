/*
 * Checks how a query string is cut into its clauses, how columns and conditions are added to it,
 * and how it is run against a driver. The splitting tests need no database. The run tests take two
 * paths: one driver cannot describe the query and a message comes back, while the other supplies a
 * description and rows, which are printed. In the second path the described columns determine the
 * mapping that the prepared rows are written through.
 */
#include "dbaccess/HQueryText.h"

#include <gtest/gtest.h>

#include <string>

#include "DriverFixture.h"
#include "TestDatabase.h"
#include "dbaccess/schema/RDBDescTable.h"

namespace {
// An empty HString becomes "" without text() being called, so std::string is not built from
// whatever pointer an empty one gives.
std::string text(const HString& s) { return s.length() ? s.text() : ""; }
}  // namespace

TEST(HQueryText, SplitsIntoClauses) {
  struct Case {
    const char* query;
    const char* select;
    const char* from;
    const char* where;
    const char* group;
    const char* order;
  };
  const Case cases[] = {
      {"SELECT a FROM t WHERE x IN (SELECT y FROM u) ORDER BY 1", "SELECT a ", "FROM t ",
       "WHERE x IN (SELECT y FROM u) ", "", "ORDER BY 1"},
      {"select a from t group by a", "select a ", "from t ", "", "group by a", ""},
      // Whole words only, and not inside literals.
      {"SELECT order_id,fromage FROM t WHERE s = 'x FROM y'", "SELECT order_id,fromage ", "FROM t ",
       "WHERE s = 'x FROM y'", "", ""},
      // Out of order: the WHERE stays inside the ORDER clause.
      {"SELECT a FROM t ORDER BY a WHERE b = 1", "SELECT a ", "FROM t ", "", "", "ORDER BY a WHERE b = 1"},
  };
  for (const Case& c : cases) {
    HQueryText query(c.query);
    EXPECT_EQ(text(query.selectText()), c.select) << c.query;
    EXPECT_EQ(text(query.fromText()), c.from) << c.query;
    EXPECT_EQ(text(query.whereText()), c.where) << c.query;
    EXPECT_EQ(text(query.groupText()), c.group) << c.query;
    EXPECT_EQ(text(query.orderText()), c.order) << c.query;
    // Each clause keeps its trailing blank, so the five parts joined in order give back the input
    // exactly, as in "SELECT a " + "FROM t " + "ORDER BY a WHERE b = 1".
    EXPECT_EQ(text(query.text()), c.query);
  }
}

TEST(HQueryText, ColumnsAndConditions) {
  HQueryText query("SELECT a FROM t");
  query.addCondition("x = 1");
  EXPECT_EQ(text(query.text()), "SELECT a FROM t WHERE x = 1 ");
  query.addCondition("y = 2");
  // The first condition opens the clause with WHERE and later ones join with AND. Each brings its
  // own blanks, hence the two spaces before AND.
  EXPECT_EQ(text(query.whereText()), " WHERE x = 1  AND y = 2 ");
  query.addCondition(nullptr);
  HQueryText ordered("SELECT a FROM t ORDER BY a");
  ordered.addColumn("b");
  ordered.addCondition("a = 1");
  // The condition goes in before the existing ORDER BY, not at the end of the text.
  EXPECT_EQ(text(ordered.text()), "SELECT a  ,b FROM t WHERE a = 1 ORDER BY a");
  HQueryText copy(ordered);
  EXPECT_EQ(text(copy.text()), text(ordered.text()));
}

// The engine driver describes no queries.
TEST_F(DriverTest, QueryTextRunSaysItCannot) {
  HQueryText query("SELECT a FROM t");
  HStringBuilder out;
  query.run(*database, out);
  EXPECT_STREQ(out.text(), "Can not process query");
}

namespace {

// A driver that describes every query as (id, name) and delivers two rows.
class DescribingDatabase : public TestDatabase {
 public:
  RDBDescTable* describeQuery(const char*) override {
    auto* table = new RDBDescTable("q");
    table->columns->add(new RDBDescColumn("id", kColumnInteger, 0, 0));
    // This middle column is the one to be skipped, so id is binding 0 and name is binding 1.
    table->columns->add(new RDBDescColumn("note", kColumnLongText, 0, 0));
    table->columns->add(new RDBDescColumn("name", kColumnText, 0, 0));
    return table;
  }
  HCursor* openCursor(const char* text, int forUpdate, HSqlTableMapping* mapping,
                      HPtrArray<HValueHolder>* parameters) override {
    // Emptied first, so that a second open would not deliver four rows. The lambdas run at fetch
    // time and hold the mapping's pointer, so the mapping must live until then.
    rows.clear();
    for (int id : {1, 2}) {
      rows.push_back([mapping, id](void* row) {
        const char* name = id == 1 ? "one" : "two";
        mapping->binding(0)->setMember(row, &id);
        mapping->binding(1)->setMember(row, &name);
      });
    }
    return TestDatabase::openCursor(text, forUpdate, mapping, parameters);
  }
};

}  // namespace

// Each row's values without a separator, one row a line; the long text
// column takes no place in the row.
TEST(HQueryText, RunPrintsTheRowsOfADescribedQuery) {
  DescribingDatabase database;
  HQueryText query("SELECT id,note,name FROM q");
  HStringBuilder out;
  query.run(database, out);
  EXPECT_STREQ(out.text(), "1one\n2two\n");
  EXPECT_EQ(database.statements.back(), "SELECT id,note,name FROM q");
}
