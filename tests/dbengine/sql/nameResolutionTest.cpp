/*
 * Checks how the names in a SELECT become tables, generators, columns and sort items, against a
 * small catalog the tests create themselves. The text is parsed into a tree, resolveQuerySources
 * fills a statement description from its FROM and select lists, and compileSelectClauses then adds
 * the other clauses to the same description, so the order of the two is fixed. Failures return 0
 * and leave their text in the session, where messages add up until they are cleared. The remaining
 * tests call the single lookups directly: tables, generators, indexes, key constraints and the
 * check that guards system tables.
 */
#include "dbengine/sql/compile/nameResolution.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dbengine/sql/compile/HStatementDescription.h"
#include "dbengine/sql/compile/queryCompiler.h"
#include "dbengine/sql/execution/HTableSource.h"
#include "dbengine/sql/parse/sqlGrammar.h"
#include "tests/dbengine/sql/SqlDatabase.h"

namespace {

// T (A INTEGER, B VARCHAR, C INTEGER) and U (A INTEGER, D VARCHAR), each
// with a unique index; generators G1 and G2.
struct Catalog : SqlDatabase {
  // Index columns are given as positions counted from 1, so {1, 2} is A and B, and {3} is C. The
  // last argument 1 also gives T_AB a key constraint, which T_C lacks; the constraint lookup below
  // relies on that difference. open() comes after everything has been created.
  Catalog() {
    t = createTable("T", {{"A", kTypeInteger}, {"B", kTypeVarchar}, {"C", kTypeInteger}});
    u = createTable("U", {{"A", kTypeInteger}, {"D", kTypeVarchar}});
    tIndex = addIndex("T", "T_AB", {1, 2}, 1);
    addIndex("T", "T_C", {3});
    createGenerator("G1", 10);
    createGenerator("G2", 20);
    open();
  }

  // The FROM and select lists of a SELECT text, compiled into description.
  int sources(const char* text) {
    // Each call replaces the tree and the description, so references taken from an earlier call,
    // such as those from item(), are no longer valid. Messages are cleared too, or one case's
    // error text would show up in the next. A text that does not parse gives 0.
    tree.reset(parse(text));
    description = std::make_unique<HStatementDescription>();
    session.clearMessages();
    return tree ? resolveQuerySources(session, *description, *tree, nullptr) : 0;
  }
  // Sources, then the other clauses.
  int select(const char* text) {
    // The clauses are compiled only when the sources resolved, so the first failure's message is
    // the one that stays.
    return sources(text) && compileSelectClauses(session, *description, *tree, nullptr) ? 1 : 0;
  }
  // Counts from 0, whereas ORDER BY 1 in the SQL text means the first item.
  HQueryColumn& item(int i) { return *description->selectItems[static_cast<std::size_t>(i)]; }

  std::uint32_t t = 0, u = 0, tIndex = 0;
  std::unique_ptr<HParseTree> tree;
  std::unique_ptr<HStatementDescription> description;
};

}  // namespace

TEST(resolveTable, FindsTablesAndGeneratorsByNameInAnyCase) {
  Catalog db;
  EXPECT_EQ(resolveTable(db.session, "t", 0), db.t);
  EXPECT_EQ(resolveTable(db.session, "DB$TABLES", 0), db.session.relationManager()->systemTableRow(kDbTables));
  EXPECT_NE(resolveGenerator(db.session, "g2", 0), 0u);
  // The last argument 1 makes the lookup quiet. G1 exists, but as a generator, and so it is not
  // found as a table.
  EXPECT_EQ(resolveTable(db.session, "g1", 1), 0u);

  // A failed lookup leaves only its own message (or, quietly, none).
  db.session.messages().printf("earlier\n");
  EXPECT_EQ(resolveTable(db.session, "nope", 0), 0u);
  EXPECT_STREQ(db.session.errorText(), "Unable to find table NOPE\n");
  db.session.messages().printf("earlier\n");
  EXPECT_EQ(resolveGenerator(db.session, "nope", 1), 0u);
  EXPECT_STREQ(db.session.errorText(), "");
  // The same separation the other way round: T is a table and no generator.
  EXPECT_EQ(resolveGenerator(db.session, "t", 0), 0u);
  EXPECT_STREQ(db.session.errorText(), "Unable to find generator T\n");
}

TEST(resolveColumn, ColumnsOfTheStatementsSources) {
  struct Case {
    const char* text;
    const char* message;  // "" when it resolves
    int source;           // of the first select item: table position, or 10 + generator position
    std::int32_t word;
    std::int32_t type;
  };
  // A is the first column of both tables and has word 2; D, the second of U, has word 3. An
  // unqualified name must fit exactly one source: a is in both T and U and fails, d is only in U
  // and resolves. Once a table has an alias or a source is named, the qualifier is looked up
  // first, so y.a fails on Y before the column matters.
  const Case cases[] = {
      {"select x.a from t x", "", 0, 2, kTypeInteger},
      {"select y.a from t x", "Table with alias Y not found\n", 0, 0, 0},
      {"select a from t, u", "Column A is ambitiously defined\n", 0, 0, 0},
      {"select t.a from t, u", "", 0, 2, kTypeInteger},
      {"select u.d from t, u", "", 1, 3, kTypeVarchar},
      {"select d from t, u", "", 1, 3, kTypeVarchar},
      {"select q from t, u", "Unable to find column Q in tables T,U\n", 0, 0, 0},
      {"select q from t", "Unable to find column Q in tables T\n", 0, 0, 0},
      // ROWID is the row number: an INTEGER value.
      {"select rowid from t", "", 0, kRowNumberCode, kTypeInteger},
      {"select rowid from t, u", "Unable to locate table for ROWID column\n", 0, 0, 0},
      {"select u.rowid from t, u", "", 1, kRowNumberCode, kTypeInteger},
      {"select next_value from g1", "", 10, kRowNumberCode, kTypeInteger},
      {"select next_value from g1, g2", "Unable to locate generator\n", 0, 0, 0},
      {"select g2.next_value from g1, g2", "", 11, kRowNumberCode, kTypeInteger},
      {"select g3.next_value from g1, g2", "Generator with alias G3 not found\n", 0, 0, 0},
      // Generators are no candidates for other columns.
      {"select a from t, g1", "", 0, 2, kTypeInteger},
  };
  Catalog db;
  for (const Case& c : cases) {
    const int ok = db.sources(c.text);
    EXPECT_STREQ(db.session.errorText(), c.message) << c.text;
    EXPECT_EQ(ok, c.message[0] ? 0 : 1) << c.text;
    // In the failing cases source, word and type are only fillers and are not compared.
    if (!ok) continue;
    HStatementDescription& d = *db.description;
    // 10 and above selects a generator: 11 is generators[1], which is G2.
    HQueryTable* expected = c.source >= 10 ? static_cast<HQueryTable*>(d.generators[c.source - 10].get())
                                           : d.tables[static_cast<std::size_t>(c.source)].get();
    // A source lists only the columns the statement uses, one here although T has three, and the
    // select item is that same object, not a copy.
    ASSERT_EQ(expected->columns.size(), 1u) << c.text;
    EXPECT_EQ(expected->columns[0].get(), &db.item(0)) << c.text;
    EXPECT_EQ(db.item(0).word, c.word) << c.text;
    EXPECT_EQ(db.item(0).type, c.type) << c.text;
  }
}

TEST(resolveColumn, RowIdIsThePseudoColumnOfItsTable) {
  Catalog db;
  ASSERT_EQ(db.sources("select a from t"), 1);
  std::unique_ptr<HParseTree> name(db.parse("select rowid from t"));
  // Walks from the select list down to the node of the column name. The node comes from a second
  // tree but is resolved against the first statement's description, so resolveColumn runs here
  // without the select list handling around it.
  HParseTree& node = *name->child(sqlTree::kSelectList)->child(0)->child(1)->child(0)->child(0);
  HColumnRef column;
  HQueryTable* source = nullptr;
  ASSERT_EQ(resolveColumn(db.session, node, *db.description, column, source), 1);
  EXPECT_EQ(column.word, kRowNumberCode);
  // Called directly, the lookup reports the row id type; as a select item, in the test above, the
  // same column is an INTEGER.
  EXPECT_EQ(column.type, kTypeRowId);
  EXPECT_EQ(column.name, "ROWID");
  EXPECT_EQ(source, db.description->tables[0].get());
  // The tree now holds the name in upper case.
  EXPECT_STREQ(node.child(0)->text().text(), "ROWID");
}

TEST(resolveSortColumns, ByNumberByOutputNameOrAsAHiddenColumn) {
  struct Case {
    const char* text;
    const char* message;
    int hidden;  // sort items outside the select list
  };
  // A sort name is looked for among the output columns first and then in the tables, where a match
  // becomes a hidden item. Both a and t.a lead to the one selected column, so nothing is hidden.
  // With t.a and u.a selected, a plain a fits two outputs and fails, while u.a fits one. With an
  // aggregate, a column outside the select list is refused instead of hidden.
  const Case cases[] = {
      {"select a from t order by 1", "", 0},
      {"select a, b from t order by 3", "ORDER BY column 3 not found\n", 0},
      {"select a from t order by b", "", 1},
      {"select a from t order by a, t.a", "", 0},
      {"select a from t order by rowid", "", 1},
      {"select count(a) from t order by b", "Invalid ORDER BY column B\n", 0},
      {"select a from t group by b", "GROUP column B not found\n", 0},
      {"select a, b from t group by 3", "GROUP BY column 3 not found\n", 0},
      {"select t.a, u.a from t, u order by a", "Column A of ORDER BY is ambitiously defined\n", 0},
      {"select t.a, u.a from t, u order by u.a", "", 0},
      // The alias keeps its case while the sort name is upper-cased: X is
      // looked for as a column of t.
      {"select a x from t order by x", "Unable to find column X in tables T\n", 0},
      {"select a, b from t order by zz", "Unable to find column ZZ in tables T\n", 0},
  };
  Catalog db;
  for (const Case& c : cases) {
    const int ok = db.select(c.text);
    EXPECT_STREQ(db.session.errorText(), c.message) << c.text;
    EXPECT_EQ(ok, c.message[0] ? 0 : 1) << c.text;
    if (!ok) continue;
    int hidden = 0;
    // A negative output position marks a sort item that is not in the select list.
    for (HQueryColumn* item : db.description->sortItems) hidden += item->outputPosition < 0 ? 1 : 0;
    EXPECT_EQ(hidden, c.hidden) << c.text;
  }
  // The number 2 means b, which is item(1), and the name a is item(0). The sort list points at the
  // select items themselves, in ORDER BY order.
  ASSERT_EQ(db.select("select a, b from t order by 2, a"), 1);
  ASSERT_EQ(db.description->sortItems.size(), 2u);
  EXPECT_EQ(db.description->sortItems[0], &db.item(1));
  EXPECT_EQ(db.description->sortItems[1], &db.item(0));
}

TEST(loadTableColumns, CatalogRowsInNameOrderAndTheOtherLookups) {
  Catalog db;
  std::vector<std::uint32_t> rows;
  ASSERT_EQ(loadTableColumns(db.session, "t", rows), 1);
  std::vector<std::string> names;
  for (std::uint32_t row : rows) {
    std::string name;
    recordText(db.storage(), row, catalogColumn::kColumnName, name);
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));

  EXPECT_EQ(checkColumnName(db.session, "a"), 1);
  // The reserved name is refused in any mix of cases.
  EXPECT_EQ(checkColumnName(db.session, "RowId"), 0);
  EXPECT_STREQ(db.session.errorText(), "Column can't have name ROWID\n");

  HIndexList indexes;
  ASSERT_EQ(loadTableIndexes(*db.session.relationManager(), db.t, indexes), 1);
  // The result is a position in the list, or -1. The columns must match completely and in order,
  // in any case: b, a is the wrong order, and a alone is only the start of T_AB.
  EXPECT_EQ(findIndexByColumns(indexes, {"a", "B"}), 0);
  EXPECT_EQ(findIndexByColumns(indexes, {"c"}), 1);
  EXPECT_EQ(findIndexByColumns(indexes, {"b", "a"}), -1);
  EXPECT_EQ(findIndexByColumns(indexes, {"a"}), -1);

  // The ROWID message is still in the session and would otherwise precede the text expected at the
  // end.
  db.session.clearMessages();
  const std::uint32_t constraint = findKeyConstraintOfIndex(db.session, db.tIndex);
  ASSERT_NE(constraint, 0u);
  std::string name;
  recordText(db.storage(), constraint, catalogColumn::kConstraintName, name);
  EXPECT_EQ(name, "T_AB");
  EXPECT_EQ(findKeyConstraintOfIndex(db.session, indexes[1]->catalogRow), 0u);
  // Two lines, because the fetch that finds no row reports first and the lookup then adds its own
  // message.
  EXPECT_STREQ(db.session.errorText(), "No rows are fetched\nUnable to find constraint of index T_C\n");
}

// Two key constraints over one index are a damaged catalog, not an answer.
TEST(findKeyConstraintOfIndex, TwoKeysOverOneIndexAreNoAnswer) {
  SqlDatabase db;
  db.createTable("T", {{"A", kTypeInteger, 1}});
  const std::uint32_t index = db.addIndex("T", "T_A", {1}, 1);
  const std::int32_t type = kConstraintPrimaryKey;
  const std::int32_t zero = 0;
  // addIndex has already given T_A its key constraint. This row adds a second one, T_A2, naming
  // the same index, so the lookup meets two rows and returns 0 instead of picking one.
  db.engine.addCatalogRow(kDbConstraints, {{kTypeVarchar, "T"},
                                           {kTypeVarchar, "T_A2"},
                                           {kTypeInteger, &type},
                                           {kTypeVarchar, "T_A"},
                                           {kTypeInteger, &zero}});
  db.open();
  EXPECT_EQ(findKeyConstraintOfIndex(db.session, index), 0u);
  EXPECT_STREQ(db.session.errorText(), "More then one row are fetched\nUnable to find constraint of index T_A\n");
}

TEST(checkChangeableTable, TheEnginesOwnTablesAreRefused) {
  Catalog db;
  // The table is judged by its catalog row; the name passed along appears in the message, in upper
  // case.
  EXPECT_EQ(checkChangeableTable(db.session, db.t, "t"), 1);
  db.session.clearMessages();
  const std::uint32_t columns = db.session.relationManager()->systemTableRow(kDbColumns);
  EXPECT_EQ(checkChangeableTable(db.session, columns, "db$columns"), 0);
  EXPECT_STREQ(db.session.errorText(), "Table DB$COLUMNS is a system table and can't be changed\n");
}
