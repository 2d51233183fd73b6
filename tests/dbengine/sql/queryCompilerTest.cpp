/*
 * Checks the steps that turn a parsed statement into a description or a plan, mostly through
 * tables of SQL texts and the exact messages they must give. An empty message means that the
 * statement has to compile. The session gathers messages, so they are cleared before a statement
 * is compiled. SELECT texts go through source resolution and clause compilation but not through
 * the grouping rules, and the description they leave is then looked at in detail. UPDATE and
 * DELETE give a plan or null, and INSERT is checked only for its column list.
 */
#include "dbengine/sql/compile/queryCompiler.h"
#include "dbengine/storage/engineErrors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dbengine/sql/HBindList.h"
#include "dbengine/sql/HEngineSession.h"
#include "dbengine/sql/compile/HStatementDescription.h"
#include "dbengine/sql/compile/nameResolution.h"
#include "dbengine/sql/parse/sqlGrammar.h"
#include "dbengine/sql/plan/HDeletePlan.h"
#include "dbengine/sql/plan/HUpdatePlan.h"
#include "dbengine/sql/statements/sqlCommand.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/grammar/HParseTree.h"
#include "tests/dbengine/sql/SqlDatabase.h"

TEST(parseTypeName, TheSevenTypesInAnyCase) {
  struct Case {
    const char* type;
    std::int32_t code;  // 0: refused with the message
    const char* message;
  };
  const Case cases[] = {
      {"varchar", kTypeVarchar, ""},
      {"INTEGER", kTypeInteger, ""},
      {"Real", kTypeReal, ""},
      {"date", kTypeDate, ""},
      {"raw", kTypeRaw, ""},
      {"blob", kTypeBlob, ""},
      {"Text", kTypeText, ""},
      {"varchar2", 0, "Unknown data type: VARCHAR2\n"},
      {"int", 0, "Unknown data type: INT\n"},
  };
  HEngineSession session;
  for (const Case& c : cases) {
    session.clearMessages();
    std::string text = std::string("create table t (a ") + c.type + ")";
    std::unique_ptr<HParseTree> tree(parseCommand(session, text.c_str()));
    ASSERT_TRUE(tree) << text;
    // Child 1 of the column list is the first column, and child 1 of that column is its type.
    const HParseTree& column = *tree->child(sqlTree::kCreateTableColumns)->child(1);
    std::int32_t code = -1;
    EXPECT_EQ(parseTypeName(session, code, *column.child(1)), c.code ? 1 : 0) << c.type;
    // The code is compared only when the name is accepted; a refused name is judged by its
    // message.
    if (c.code) {
      EXPECT_EQ(code, c.code) << c.type;
    }
    EXPECT_STREQ(session.errorText(), c.message) << c.type;
  }
  // A node that is no TypeName of the grammar.
  session.clearMessages();
  std::unique_ptr<HParseTree> commit(parseCommand(session, "commit"));
  ASSERT_TRUE(commit);
  std::int32_t code = -1;
  EXPECT_EQ(parseTypeName(session, code, *commit->child(1)), 0);
  EXPECT_STREQ(session.errorText(), "Unsupported option\n");
}

namespace {

// T (A INTEGER NOT NULL, B VARCHAR, C INTEGER, D DATE, R REAL), U (A
// INTEGER, E VARCHAR), generator G.
struct Compiler : SqlDatabase {
  Compiler() {
    // A is the only column declared NOT NULL. Positions count from 1, so A is 1 and R is 5.
    createTable("T",
                {{"A", kTypeInteger, 1}, {"B", kTypeVarchar}, {"C", kTypeInteger}, {"D", kTypeDate}, {"R", kTypeReal}});
    createTable("U", {{"A", kTypeInteger}, {"E", kTypeVarchar}});
    createGenerator("G", 1);
    open();
  }

  // Compiles a SELECT's clauses as the select compiler does, up to the
  // rules; the parameters' bind types are given (none: no bind list).
  int select(const char* text, std::vector<std::int32_t> bindTypes = {}, int withBinds = 0) {
    session.clearMessages();
    binds = std::make_unique<HBindList>(static_cast<int>(bindTypes.size()));
    for (std::size_t i = 0; i < bindTypes.size(); ++i) binds->slot(static_cast<int>(i))->type = bindTypes[i];
    // Null and too short are different cases: without a list a parameter gives "Params are not
    // defined", while a list of one slot gives "Parameter 1 is not specified" for :1.
    const HBindList* list = withBinds || !bindTypes.empty() ? binds.get() : nullptr;
    tree.reset(parse(text));
    description = std::make_unique<HStatementDescription>();
    // The sources come first because the clauses look up their columns in them.
    return tree && resolveQuerySources(session, *description, *tree, list) &&
                   compileSelectClauses(session, *description, *tree, list)
               ? 1
               : 0;
  }
  // The reference is good only until the next select(), which replaces the description.
  HQueryColumn& item(int i) { return *description->selectItems[static_cast<std::size_t>(i)]; }
  HQueryTable& table(int i) { return *description->tables[static_cast<std::size_t>(i)]; }

  std::unique_ptr<HBindList> binds;
  std::unique_ptr<HParseTree> tree;
  std::unique_ptr<HStatementDescription> description;
};

}  // namespace

TEST(compileSelectList, OutputNamesPositionsAndAggregates) {
  Compiler db;
  ASSERT_EQ(db.select("select a, b c, 'x', abs(r) from t"), 1) << db.session.errorText();
  ASSERT_EQ(db.description->selectItems.size(), 4u);
  // A plain column is named by its stored upper-case name, an alias stays as it was typed, a
  // literal has no name and a function gives its own.
  EXPECT_EQ(db.item(0).outputName, "A");
  EXPECT_EQ(db.item(1).outputName, "c");
  EXPECT_EQ(db.item(2).outputName, "");
  EXPECT_EQ(db.item(2).type, kTypeVarchar);
  EXPECT_EQ(db.item(3).outputName, "ABS");
  EXPECT_EQ(db.item(3).type, kTypeReal);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(db.item(i).outputPosition, i);
  // Column items belong to their source, the others to the description.
  EXPECT_EQ(db.table(0).columns.size(), 3u);
  // The literal and abs(r) are the two; the column r inside the function still belongs to T, which
  // therefore has three columns.
  EXPECT_EQ(db.description->expressionItems.size(), 2u);
  EXPECT_EQ(db.description->hasAggregates, 0);

  ASSERT_EQ(db.select("select count(*), count(a), abs(sum(r)) from t"), 1) << db.session.errorText();
  EXPECT_EQ(db.description->hasAggregates, 1);
  // All three items contain an aggregate, but count(*) reads no column, which leaves a and r as
  // the aggregated columns.
  EXPECT_EQ(db.description->aggregateItems.size(), 3u);
  EXPECT_EQ(db.description->aggregateColumns.size(), 2u);
  // A function around an aggregate counts as aggregated itself.
  EXPECT_EQ(db.item(2).aggregated, 1);
  EXPECT_EQ(db.item(2).type, kTypeReal);

  // A column named twice is two items of its source.
  ASSERT_EQ(db.select("select a, a from t"), 1);
  EXPECT_EQ(db.table(0).columns.size(), 2u);
  EXPECT_NE(&db.item(0), &db.item(1));

  ASSERT_EQ(db.select("select next_value, next_value from g"), 1) << db.session.errorText();
  // Naming the generator's value twice also makes two items, as with a table column.
  EXPECT_EQ(db.description->generators[0]->columns.size(), 2u);
  EXPECT_EQ(db.item(1).type, kTypeInteger);
}

TEST(compileFrom, SourcesAndTheirAliases) {
  struct Case {
    const char* text;
    const char* message;
  };
  // One table may be read twice under different aliases. With three sources called g there are two
  // messages and not three: one for each source that clashes with an earlier one.
  const Case cases[] = {
      {"select x.a from t x, t y", ""},
      {"select a from t, t", "Two tables have same aliases(names)\n"},
      {"select next_value from g, t g, t g",
       "Two tables have same aliases(names)\nTwo tables have same aliases(names)\n"},
      {"select a from nope", "Unable to find table NOPE\n"},
      // An empty list is no item: neither a source nor a column.
      {"select a from", "No tables in the query\n"},
      {"select from t", "Query without columns\n"},
  };
  Compiler db;
  for (const Case& c : cases) {
    EXPECT_EQ(db.select(c.text), c.message[0] ? 0 : 1) << c.text;
    EXPECT_STREQ(db.session.errorText(), c.message) << c.text;
  }
  ASSERT_EQ(db.select("select next_value from g, t"), 1);
  // The table is placed before the generator although the text names g first.
  ASSERT_EQ(db.description->sources.size(), 2u);
  EXPECT_EQ(db.description->sources[0], &db.table(0));
  EXPECT_EQ(db.description->sources[1], db.description->generators[0].get());
}

TEST(compileWhere, ConditionsTheirValuesAndTheirRefusals) {
  struct Case {
    const char* text;
    std::vector<std::int32_t> binds;
    const char* message;
  };
  // A date is eight digits, optionally followed by a colon and at least one more digit; month 13
  // is refused. 4294967296 is 2 to the power of 32, too large for a 32-bit integer. NULL is
  // refused after = but accepted inside a NOT IN list. The message about differing column types
  // names the column of the first source first, whichever side of the condition it stands on.
  const Case cases[] = {
      {"select a from t where a = :0", {kTypeInteger}, ""},
      {"select a from t where :0 = b", {kTypeVarchar}, ""},
      {"select a from t where a = :0", {kTypeVarchar}, "Type of parameter 0 does not match the type of column\n"},
      {"select a from t where a = :0 and b = :0",
       {kTypeInteger},
       "Type of parameter 0 does not match the type of column\n"},
      {"select a from t where a = :0", {}, "Params are not defined\n"},
      {"select a from t where a = :1", {kTypeInteger}, "Parameter 1 is not specified\n"},
      {"select a from t where a = :101", {kTypeInteger}, "Parameter no 101 is invalid\n"},
      {"select a from t where a = null", {}, "Value NULL can not be used in condition\n"},
      {"select a from t where b = ''", {}, "Value NULL can not be used in condition\n"},
      {"select a from t where a is null and b is not null", {}, ""},
      {"select a from t where d = '20050108' and d = '20050108:3600000'", {}, ""},
      {"select a from t where d = '2005010'", {}, "Value '2005010' can't be converted to date\n"},
      {"select a from t where d = '20051308'", {}, "Value '20051308' can't be converted to date\n"},
      {"select a from t where d = '20050108:'", {}, "Value '20050108:' can't be converted to date\n"},
      {"select a from t where d = '20050108:12x'", {}, "Value '20050108:12x' can't be converted to date\n"},
      {"select a from t where d = '20050108''x'", {}, "Value '20050108''x' can't be converted to date\n"},
      {"select a from t where d = 20050108", {}, "Value 20050108 can't be converted to date\n"},
      {"select a from t where a = 1.5", {}, "Value 1.5 can't be converted to integer\n"},
      {"select a from t where a = 'x'", {}, "Value 'x' can't be converted to integer\n"},
      {"select a from t where a = 4294967296", {}, "Value 4294967296 can't be converted to integer\n"},
      {"select a from t where b = 5", {}, "Value 5 can't be converted to string\n"},
      {"select a from t where r = 'x'", {}, "Value 'x' can't be converted to real value\n"},
      {"select a from t where r = 2 and r = 2.5", {}, ""},
      {"select a from t where rowid = 5", {}, "Unsupported type 129 of data\n"},
      {"select a from t where rowid = :0", {kTypeRowId}, ""},
      {"select a from t where a in (1, 2) and b not in ('x', null)", {}, ""},
      {"select a from t where 1 in (1)", {}, "Unsupported WHERE option\n"},
      {"select a from t where a in (c)", {}, "Unsupported list of values option\n"},
      {"select a from t where 1 = 1", {}, "Unsupported option\n"},
      {"select t.a from t, u where t.a = u.a and u.e = t.b", {}, ""},
      {"select t.a from t, u where t.b = u.a", {}, "Types of columns B and A are not the same\n"},
      {"select t.a from t, u where u.a = t.b", {}, "Types of columns B and A are not the same\n"},
      // A condition between two columns of one source is refused rather
      // than ignored.
      {"select a from t where a = c", {}, "Unsupported option\n"},
      {"select t.a from t, u where t.rowid = u.a", {}, "Unsupported option\n"},
      {"select next_value from g where next_value = 1", {}, "Unsupported option\n"},
      {"select a from t, g where t.a = g.next_value", {}, "Unsupported option\n"},
  };
  Compiler db;
  for (const Case& c : cases) {
    EXPECT_EQ(db.select(c.text, c.binds), c.message[0] ? 0 : 1) << c.text;
    EXPECT_STREQ(db.session.errorText(), c.message) << c.text;
  }
  EXPECT_EQ(db.select("select a from t where a = null"), 0);
  // The error code is checked apart from the text, for callers that tell this refusal by number.
  EXPECT_EQ(db.session.errorCode(), kErrorNullInCondition);

  // Parameters: the bind types by number; :100 is the last there can be.
  std::vector<std::int32_t> types(101, kTypeInteger);
  // The bind list has slots 0 to 100. Parameter 1 has a bind type but is not used in the text, so
  // its entry stays 0, while the used parameter 2 gets its type.
  ASSERT_EQ(db.select("select a from t where a = :100 and c = :2", types), 1) << db.session.errorText();
  ASSERT_EQ(db.description->parameterTypes.size(), 101u);
  EXPECT_EQ(db.description->parameterTypes[2], kTypeInteger);
  EXPECT_EQ(db.description->parameterTypes[1], 0);

  ASSERT_EQ(db.select("select a from t where a in (1, 2) and b is null and a = 3"), 1);
  // Each condition becomes a filter of its own, in the order of the text, even when two of them
  // are on the same column.
  ASSERT_EQ(db.table(0).filters.size(), 3u);
  // Filters count columns within the stored row, where word 0 is the stamp: A at position 1 is
  // column 2, and B at position 2 is column 3.
  EXPECT_EQ(db.table(0).filters[0]->column, 2);
  EXPECT_EQ(db.table(0).filters[1]->column, 3);
  // IS NULL compares with no value, yet the filter still carries the type of its column.
  EXPECT_EQ(db.table(0).filters[1]->type, kTypeVarchar);
  // The static cast relies on the first condition of the text being the IN list.
  EXPECT_EQ(static_cast<HInListCondition*>(db.table(0).filters[0]->condition.get())->count(), 2);

  // The first condition names u before t, but the link is turned so that the left side is the
  // earlier source. Both conditions join the same two tables and so become two pairs of a single
  // link.
  ASSERT_EQ(db.select("select t.a from t, u where u.a = t.a and t.b = u.e"), 1);
  ASSERT_EQ(db.description->joins.size(), 1u);
  const HJoinLink& join = *db.description->joins[0];
  EXPECT_EQ(join.left, 0);
  EXPECT_EQ(join.right, 1);
  ASSERT_EQ(join.pairs.size(), 2u);
  EXPECT_EQ(join.pairs[0].leftColumn, 2);
  EXPECT_EQ(join.pairs[0].rightColumn, 2);
  EXPECT_EQ(join.pairs[1].leftColumn, 3);
  EXPECT_EQ(join.pairs[1].rightColumn, 3);
  // The link's index is entered once for each pair, so link 0 appears twice on both sides.
  EXPECT_EQ(db.table(0).leftJoins, (std::vector<std::int32_t>{0, 0}));
  EXPECT_EQ(db.table(1).rightJoins, (std::vector<std::int32_t>{0, 0}));
}

TEST(compileFunctionCall, AggregateRules) {
  struct Case {
    const char* text;
    const char* message;
  };
  // In the GROUP BY case, 1 means the first select item, which is the count itself and so can't be
  // grouped by. The mixed case fails because max(a) stands for a whole group while c belongs to a
  // single row.
  const Case cases[] = {
      {"select count(count(a)) from t", "Aggregate function COUNT can't have aggregated arguments\n"},
      {"select least(max(a), c) from t", "In function LEAST can't be mixed aggregated and not aggregated arguments\n"},
      {"select count(a) from t group by 1", "Column COUNT can't be in the GROUP BY clause\n"},
      {"select a, count(a) from t group by a", ""},
      {"select :0 from t", ""},
  };
  Compiler db;
  for (const Case& c : cases) {
    // One bind of type 0 is passed to all cases, which is enough for the :0 of the last.
    EXPECT_EQ(db.select(c.text, {0}), c.message[0] ? 0 : 1) << c.text;
    EXPECT_STREQ(db.session.errorText(), c.message) << c.text;
  }
  // This looks at the last case, so "select :0 from t" has to stay at the end of the list: an item
  // made of a parameter takes the bind's type, here 0.
  EXPECT_EQ(db.item(0).type, 0);
}

TEST(compileUpdate, AssignmentsInOrderAndTheTargetTable) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Assigning one column twice is accepted. The WHERE clause goes through the same checks as that
  // of a SELECT, so comparing two columns of T is refused here too.
  const Case cases[] = {
      {"update t set a = 1, a = 2", ""},
      {"update t set zz = 1", "Column ZZ is not found in table T\n"},
      {"update t set a = 'x'", "Value 'x' can't be converted to integer\n"},
      {"update nope set a = 1", "Unable to find table NOPE\n"},
      {"update db$generators set cur_value = 1", "Table DB$GENERATORS is a system table and can't be changed\n"},
      {"update t set b = 'y' where a = c", "Unsupported option\n"},
  };
  Compiler db;
  for (const Case& c : cases) {
    db.session.clearMessages();
    std::unique_ptr<HParseTree> tree(db.parse(c.text));
    ASSERT_TRUE(tree);
    std::unique_ptr<HUpdatePlan> plan(compileUpdate(db.session, *tree, nullptr));
    // A plan and a message exclude each other: null is returned exactly when a message is
    // expected.
    EXPECT_EQ(plan != nullptr, c.message[0] == 0) << c.text;
    EXPECT_STREQ(db.session.errorText(), c.message) << c.text;
  }
  std::unique_ptr<HParseTree> tree(db.parse("update t set a = 1, b = null, a = 2"));
  std::unique_ptr<HUpdatePlan> plan(compileUpdate(db.session, *tree, nullptr));
  ASSERT_TRUE(plan);
  // Repeated assignments are not merged; both of A stay, in the order of the text.
  ASSERT_EQ(plan->assignments.size(), 3u);
  EXPECT_EQ(plan->assignments[0].columnName, "A");
  EXPECT_EQ(plan->assignments[0].position, 1);
  // Nullability comes from the table: A is NOT NULL, B is not. Unlike in a condition, NULL is a
  // valid value to assign.
  EXPECT_EQ(plan->assignments[0].nullable, 0);
  EXPECT_EQ(plan->assignments[1].position, 2);
  EXPECT_EQ(plan->assignments[1].nullable, 1);
  EXPECT_TRUE(plan->assignments[1].value.isNull());
  EXPECT_EQ(plan->assignments[2].position, 1);
  // The types cover all five columns of the table, not just the assigned ones.
  EXPECT_EQ(plan->columnTypes,
            (std::vector<std::int32_t>{kTypeInteger, kTypeVarchar, kTypeInteger, kTypeDate, kTypeReal}));
  EXPECT_EQ(plan->table, resolveTable(db.session, "T", 0));
}

TEST(compileDelete, TheEnginesOwnTablesAreRefused) {
  Compiler db;
  // The table is the only thing refused here, as the message shows; the second statement then
  // fails in its condition on a table that may be changed.
  std::unique_ptr<HParseTree> tree(db.parse("delete from db$columns where column_pos = 1"));
  EXPECT_EQ(compileDelete(db.session, *tree, nullptr), nullptr);
  EXPECT_STREQ(db.session.errorText(), "Table DB$COLUMNS is a system table and can't be changed\n");
  db.session.clearMessages();
  tree.reset(db.parse("delete from u where a = 1.5"));
  EXPECT_EQ(compileDelete(db.session, *tree, nullptr), nullptr);
  EXPECT_STREQ(db.session.errorText(), "Value 1.5 can't be converted to integer\n");
}

TEST(matchInsertColumns, ListedColumnsOnceEach) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Names are compared without regard to case, so a and A are the same column. The values are not
  // passed to matchInsertColumns, so 1 and 2 need not fit the columns in the accepted case.
  const Case cases[] = {
      {"insert into t (a, A) values (1, 2)", "Column A is duplicated\n"},
      {"insert into t (a, zz) values (1, 2)", "Column ZZ is not found\n"},
      {"insert into t (r, b) values (1, 2)", ""},
  };
  Compiler db;
  std::vector<std::uint32_t> rows;
  // The column rows of T are loaded once and serve all cases.
  ASSERT_EQ(loadTableColumns(db.session, "T", rows), 1);
  for (const Case& c : cases) {
    db.session.clearMessages();
    std::unique_ptr<HParseTree> tree(db.parse(c.text));
    ASSERT_TRUE(tree);
    std::vector<HParseTree*> names;
    HParseTree& list = *tree->child(sqlTree::kInsertColumns);
    // The names are the odd children of the list, with punctuation between them, so the loop
    // starts at 1 and goes in steps of 2.
    for (int i = 1; i < list.childCount(); i += 2) names.push_back(list.child(i));
    std::vector<HColumnDesc> columns;
    EXPECT_EQ(matchInsertColumns(db.session, rows, names, columns), c.message[0] ? 0 : 1) << c.text;
    EXPECT_STREQ(db.session.errorText(), c.message) << c.text;
    if (c.message[0]) continue;
    // The columns come in the order of the INSERT list and not of the table: R at position 5 is
    // first, then B at position 2.
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_STREQ(columns[0].name.text(), "R");
    EXPECT_EQ(columns[0].type, kTypeReal);
    EXPECT_EQ(columns[0].position, 5);
    EXPECT_STREQ(columns[1].name.text(), "B");
    EXPECT_EQ(columns[1].position, 2);
    EXPECT_EQ(columns[1].nullable, 1);
  }
}
