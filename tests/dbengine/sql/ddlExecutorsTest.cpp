/*
 * Runs data definition statements through a database fixture and checks what each leaves behind:
 * its result, its message and error code, and the catalog. Success is read back through the
 * catalog lookups, at times after a reopen, and refusal is checked by comparing catalog row counts
 * with a snapshot taken beforehand. The constraint tests first insert rows, since the outcome
 * depends on the data and on whether it is committed. Each test has a database object of its own,
 * but the message language is shared, so the test that changes it puts it back.
 */
#include "dbengine/sql/statements/ddlExecutors.h"
#include "dbengine/storage/engineErrors.h"

#include <gtest/gtest.h>

#include <string>

#include "dbengine/storage/HIndexDesc.h"
#include "dbengine/storage/catalogLookups.h"
#include "foundation/text/HLanguage.h"
#include "tests/dbengine/sql/EngineDatabaseFixture.h"

namespace {

// Joins the table's indexes into one string, such as "T_C2;T_PK(unique);", so that a single
// comparison covers names, uniqueness, order and number; a table without indexes gives "". The
// names are read from the index's catalog row. The load is checked with EXPECT because ASSERT
// can't be used in a function that returns a value.
std::string indexNames(EngineDatabase& e, const char* table) {
  HIndexList indexes;
  EXPECT_EQ(loadTableIndexes(e.db(), e.table(table), indexes), 1);
  std::string names;
  for (const auto& index : indexes) {
    std::string name;
    recordText(e.db().storage, index->catalogRow, catalogColumn::kIndexName, name);
    names += name + (index->unique ? "(unique)" : "") + ";";
  }
  return names;
}

}  // namespace

TEST(createTable, StoresTheDefinitionInUpperCase) {
  EngineDatabase e;
  // Covers the three ways to state nullability: "not null" gives 0, while an explicit "null" and
  // no word at all both give 1.
  ASSERT_TRUE(e.run("create table foo (a integer not null, Bee varchar null, c date, d real, e raw, f blob, g text)"))
      << e.said();
  EXPECT_EQ(e.said(), "Table created\n");
  EXPECT_EQ(e.code(), kErrorNone);
  const std::vector<HColumnDesc> columns = e.columns("FOO");
  struct Expected {
    const char* name;
    std::int32_t type;
    std::int32_t nullable;
  };
  const Expected expected[] = {{"A", kTypeInteger, 0}, {"BEE", kTypeVarchar, 1}, {"C", kTypeDate, 1},
                               {"D", kTypeReal, 1},    {"E", kTypeRaw, 1},       {"F", kTypeBlob, 1},
                               {"G", kTypeText, 1}};
  // Must stop the test on a mismatch, as the loop below indexes expected by the number of columns
  // found.
  ASSERT_EQ(columns.size(), std::size(expected));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_STREQ(columns[i].name.text(), expected[i].name);
    EXPECT_EQ(columns[i].type, expected[i].type) << expected[i].name;
    // Positions in the catalog count from 1, the vector from 0.
    EXPECT_EQ(columns[i].position, static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(columns[i].nullable, expected[i].nullable) << expected[i].name;
  }
  EXPECT_EQ(indexNames(e, "FOO"), "");
  // Committed: a new engine object on the file sees it.
  e.reopen();
  // table() gives 0 for a name the catalog doesn't have.
  EXPECT_NE(e.table("FOO"), 0u);
}

TEST(createGenerator, StoresTheGeneratorStartingAtOne) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create generator Gen")) << e.said();
  EXPECT_EQ(e.said(), "Generator created\n");
  // Differs from the first name only in case. Both are stored as GEN, so the unique key of the
  // generator catalog refuses the second.
  ASSERT_FALSE(e.run("create generator GEN"));
  EXPECT_EQ(e.said(), "Unique key DB$GENERATORS_PK violated\n");
  EXPECT_EQ(e.code(), kErrorUniqueKeyViolated);
}

// Each failing statement leaves its message and code and no catalog row.
TEST(ddlExecutors, FailuresLeaveTheCatalogAsItWas) {
  EngineDatabase e;
  // The starting catalog offers something to collide with in each case: a nullable column B, a key
  // BAR_PK, a plain index BAR_N and a generator G.
  ASSERT_TRUE(e.run("create table foo (a integer not null, b varchar, c integer not null)"));
  ASSERT_TRUE(e.run("create table bar (k varchar not null, n integer not null)"));
  ASSERT_TRUE(e.run("alter table bar add constraint bar_pk primary key (k)"));
  ASSERT_TRUE(e.run("alter table bar add index bar_n (n)"));
  ASSERT_TRUE(e.run("create generator g"));
  std::string wide = "create table wide (";
  // Builds "c1 integer, c2 integer" and so on up to c62, one column more than the widest table
  // accepted at the end of this test.
  for (int c = 1; c <= 62; ++c) wide += (c > 1 ? ", c" : "c") + std::to_string(c) + " integer";
  wide += ")";
  struct Case {
    std::string statement;
    const char* message;
    std::int32_t code;
  };
  // Names in messages are upper case whatever the statement used, and "a, A" counts as a repeated
  // column. Creating db$tables fails on the same unique key as creating FOO again, while altering
  // it meets the rule for system tables.
  const Case cases[] = {
      {"create table t (a integer, a varchar)", "Unique key DB$COLUMNS_PK violated\n", kErrorUniqueKeyViolated},
      {"create table FOO (x integer)", "Unique key DB$TABLES_PK violated\n", kErrorUniqueKeyViolated},
      {"create table db$tables (x integer)", "Unique key DB$TABLES_PK violated\n", kErrorUniqueKeyViolated},
      {"create table e ()", "Empty tables are not permitted\n", kErrorFailed},
      {"create table r (a integer, RowId integer)", "Column can't have name ROWID\n", kErrorFailed},
      {"create table u (a number)", "Unknown data type: NUMBER\n", kErrorFailed},
      {wide, "Invalid number of columns 62\n", kErrorFailed},
      {"create generator G", "Unique key DB$GENERATORS_PK violated\n", kErrorUniqueKeyViolated},
      {"alter table nope add index i (a)", "Unable to find table NOPE\n", kErrorFailed},
      {"alter table foo add index i (zz)", "Column ZZ is not found\n", kErrorFailed},
      {"alter table foo add index i (a, A)", "Column A is duplicated\n", kErrorFailed},
      {"alter table foo add index i ()", "Invalid number of columns 0\n", kErrorFailed},
      {"alter table foo add index bar_n (a)", "Unique key DB$INDICE_PK violated\n", kErrorUniqueKeyViolated},
      {"alter table foo add constraint bar_pk unique (a)", "Unique key DB$CONSTRAINTS_PK violated\n",
       kErrorUniqueKeyViolated},
      {"alter table foo add constraint k primary key (a, b)", "NULL column B can not be in PRIMARY KEY/UNIQUE\n",
       kErrorNullableKeyColumn},
      {"alter table foo add constraint k unique (b)", "NULL column B can not be in PRIMARY KEY/UNIQUE\n",
       kErrorNullableKeyColumn},
      // An index that is no key.
      {"alter table foo add constraint f foreign key (c) references bar (n)",
       "No rows are fetched\nUnable to find constraint of index BAR_N\n", kErrorFailed},
      {"alter table foo add constraint f foreign key (b) references bar (zz)",
       "Unable to find match primary or unique key\n", kErrorFailed},
      {"alter table foo add constraint f foreign key (b) references nope (k)", "Unable to find table NOPE\n",
       kErrorFailed},
      // A key of another type than the referenced key's would be compared
      // by the wrong rules.
      {"alter table foo add constraint f foreign key (a) references bar (k)",
       "Unable to find match primary or unique key\n", kErrorFailed},
      {"alter table db$tables add index i (table_name)", "Table DB$TABLES is a system table and can't be changed\n",
       kErrorFailed},
      {"alter table DB$COLUMNS add constraint c unique (column_pos)",
       "Table DB$COLUMNS is a system table and can't be changed\n", kErrorFailed},
  };
  // Taken once, after the setup. Every case is compared with this same snapshot, so a row left by
  // one statement also fails the cases after it; look at the first failure reported.
  const std::vector<int> before = e.catalogCounts();
  for (const Case& c : cases) {
    EXPECT_FALSE(e.run(c.statement.c_str())) << c.statement;
    EXPECT_EQ(e.said(), c.message) << c.statement;
    EXPECT_EQ(e.code(), c.code) << c.statement;
    EXPECT_EQ(e.catalogCounts(), before) << c.statement;
  }
  // T comes from the first case, where the column A is repeated: a refused column must not leave
  // its table behind.
  EXPECT_EQ(e.table("T"), 0u);
  // FOO was the target of most refused ALTER statements, and none of them may leave an index on
  // it.
  EXPECT_EQ(indexNames(e, "FOO"), "");
  // The widest row that fits a page is still accepted.
  std::string widest = "create table widest (";
  for (int c = 1; c <= 61; ++c) widest += (c > 1 ? ", c" : "c") + std::to_string(c) + " integer";
  EXPECT_TRUE(e.run((widest + ")").c_str())) << e.said();
}

TEST(addConstraint, KeysAndIndexesOverExistingRows) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (c1 integer not null, c2 integer not null)"));
  // The two rows differ in C1 and share 10 in C2, so a key on C1 can be built and one on C2 can't.
  ASSERT_TRUE(e.insertIntegers("T", {1, 10}));
  ASSERT_TRUE(e.insertIntegers("T", {2, 10}));
  // Definitions run outside this session's transaction, so the rows are committed before the
  // constraint is built over them.
  ASSERT_TRUE(e.run("commit"));
  ASSERT_TRUE(e.run("alter table t add constraint t_pk primary key (c1)")) << e.said();
  EXPECT_EQ(e.said(), "Constraint T_PK created\n");
  // Rows that already break a unique key refuse it.
  const std::vector<int> before = e.catalogCounts();
  EXPECT_FALSE(e.run("alter table t add constraint t_u unique (c2)"));
  EXPECT_EQ(e.said(), "Unique key T_U violated\n");
  EXPECT_EQ(e.code(), kErrorUniqueKeyViolated);
  EXPECT_EQ(e.catalogCounts(), before);
  // The same column that was refused as a unique key is accepted here, since a plain index may
  // hold 10 twice.
  ASSERT_TRUE(e.run("alter table t add index t_c2 (c2)")) << e.said();
  EXPECT_EQ(e.said(), "Index T_C2 created\n");
  // Also shows that the refused T_U left no index.
  EXPECT_EQ(indexNames(e, "T"), "T_C2;T_PK(unique);");
  // The new key holds for the rows to come.
  EXPECT_FALSE(e.insertIntegers("T", {2, 11}));
  // Repeats 10 in C2, which only the plain index covers, and brings a new C1, so it passes where
  // (2, 11) was refused for its C1.
  EXPECT_TRUE(e.insertIntegers("T", {3, 10}));
}

TEST(addConstraint, ForeignKeyOverExistingRows) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table p (c1 integer not null)"));
  ASSERT_TRUE(e.run("alter table p add constraint p_pk primary key (c1)"));
  ASSERT_TRUE(e.run("create table c (c1 integer, c2 integer)"));
  ASSERT_TRUE(e.insertIntegers("P", {1}));
  // Both rows have 1 in C2, which P holds, so a foreign key on C2 fits the data. C1 is 1 and 2,
  // and 2 has no match in P.
  ASSERT_TRUE(e.insertIntegers("C", {1, 1}));
  ASSERT_TRUE(e.insertIntegers("C", {2, 1}));
  // Rows of open work can not be counted as committed references.
  const std::vector<int> before = e.catalogCounts();
  // The data would satisfy this constraint; only the open transaction stands in the way. The same
  // definition succeeds further down, once the rows are committed and with nothing else changed
  // about them.
  EXPECT_FALSE(e.run("alter table c add constraint c_fk foreign key (c2) references p (c1)"));
  EXPECT_EQ(e.said(), "Table locked by transaction\n");
  EXPECT_EQ(e.code(), kErrorLocked);
  EXPECT_EQ(e.catalogCounts(), before);
  ASSERT_TRUE(e.run("commit"));
  // C1 = 2 has no referenced row.
  EXPECT_FALSE(e.run("alter table c add constraint c_fk foreign key (c1) references p (c1)"));
  EXPECT_EQ(e.said(), "Referencial value is not found\n");
  EXPECT_EQ(e.catalogCounts(), before);
  ASSERT_TRUE(e.run("alter table c add constraint c_fk foreign key (c2) references p (C1)")) << e.said();
  EXPECT_EQ(e.said(), "Constraint C_FK created\n");
  // Both rows count on P's row, so it can not go, and new rows are checked.
  std::uint32_t parent = 0;
  ASSERT_EQ(getRow(e.db().storage, e.db().relationOf(e.table("P")), 0, parent), 1);
  std::uint32_t link = 0;
  // Word 1 of the parent record holds the number of rows that refer to it. It is 2 because
  // building the constraint counted the existing rows (1, 1) and (2, 1).
  ASSERT_EQ(recordWord(e.db().storage, parent, 1, link), 1);
  EXPECT_EQ(link, 2u);
  // P has no 7, so this row is refused, while the next one refers to the existing 1.
  EXPECT_FALSE(e.insertIntegers("C", {3, 7}));
  EXPECT_TRUE(e.insertIntegers("C", {3, 1}));
}

TEST(addConstraint, ForeignKeyOnAnEmptyTableAndRussianMessages) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table p (c1 integer not null)"));
  ASSERT_TRUE(e.run("alter table p add constraint p_pk primary key (c1)"));
  ASSERT_TRUE(e.run("create table c (c1 integer)"));
  ASSERT_TRUE(e.run("alter table c add constraint c_fk foreign key (c1) references p (c1)")) << e.said();
  // The language is shared state, so it is kept and set back at the end. Between the two calls the
  // checks are EXPECT and not ASSERT: an ASSERT that fails would return early and leave later
  // tests with Russian messages.
  HLanguage* previous = currentLanguage();
  setCurrentLanguage(findLanguage("RUSSIAN"));
  EXPECT_TRUE(e.run("create table r (a integer)"));
  EXPECT_EQ(e.said(), "Таблица создана\n");
  EXPECT_TRUE(e.run("alter table r add index r_a (a)"));
  EXPECT_EQ(e.said(), "Индекс R_A создан\n");
  // A was declared without "not null", so it can't be part of a unique key.
  EXPECT_FALSE(e.run("alter table r add constraint r_u unique (a)"));
  EXPECT_EQ(e.said(),
            "Столбец A с нулевыми значениями не могут быть в составе первичного ключа или уникального ограничения\n");
  EXPECT_FALSE(e.run("create table q ()"));
  EXPECT_EQ(e.said(), "Таблицы без столбцов запрещены\n");
  setCurrentLanguage(previous);
}

// Definitions commit only themselves, in the engine's own session.
TEST(ddlExecutors, RunOutsideTheCallersTransaction) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (c1 integer)"));
  ASSERT_TRUE(e.insertIntegers("T", {1}));
  // Runs while the insert into T is still open. If it committed the caller's work too, the
  // rollback would come too late and T would keep its row.
  ASSERT_TRUE(e.run("create table u (c1 integer)"));
  ASSERT_TRUE(e.run("rollback"));
  EXPECT_NE(e.table("U"), 0u);
  EXPECT_EQ(e.countRows(e.db().relationOf(e.table("T"))), 0);
  // The checks are repeated on the reopened file, to show that both the new table and the undone
  // insert are that way on disk and not just in memory.
  e.reopen();
  EXPECT_NE(e.table("U"), 0u);
  EXPECT_EQ(e.countRows(e.db().relationOf(e.table("T"))), 0);
}
