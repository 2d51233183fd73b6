/*
 * Checks the statement parser and the dispatch of parsed statements to their executors. The parser
 * tests share one session, since building it is slow; they parse a text into a tree and read it by
 * child positions, where a node's type tells which form of the grammar was matched. A refused text
 * gives no tree and appends a message to the session. The executor tests use a database of their
 * own and judge by messages and by the rows that remain.
 */
#include "dbengine/sql/statements/sqlCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/sql/parse/HSqlLexer.h"
#include "dbengine/sql/parse/sqlGrammar.h"
#include "dbengine/storage/engineErrors.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/text/HLanguage.h"
#include "tests/dbengine/sql/EngineDatabaseFixture.h"

namespace {

// Building the lexer and the parser is the slow part; the tests share one
// session as the statements of a database do, and clear it before each use.
HEngineSession& session() {
  // Built on the first call and kept until the program ends. Each call clears the messages of the
  // one session there is, so an error text has to be read before session() is called again.
  static HEngineSession shared;
  shared.clearMessages();
  return shared;
}

// Takes ownership of the tree that parseCommand returns; a refused text gives an empty pointer,
// which callers must test before use.
std::unique_ptr<HParseTree> parse(HEngineSession& s, const char* text) {
  return std::unique_ptr<HParseTree>(parseCommand(s, text));
}

// Follows child indexes down from the root: {2, 0} is child 0 of child 2, and an empty path is the
// tree itself. An index past the last child records a test failure and returns the node reached so
// far, so the caller still gets a valid reference.
const HParseTree& at(const HParseTree& tree, std::initializer_list<int> path) {
  const HParseTree* node = &tree;
  for (int i : path) {
    EXPECT_LT(i, node->childCount());
    if (i >= node->childCount()) return *node;
    node = node->child(i);
  }
  return *node;
}

std::string textAt(const HParseTree& tree, std::initializer_list<int> path) {
  const HString& text = at(tree, path).text();
  // A node may have no text at all; it is read as an empty string because a std::string can not be
  // built from a null pointer.
  return text.text() ? text.text() : "";
}

// The items of a list node, at its odd positions.
std::vector<const HParseTree*> itemsOf(const HParseTree& list) {
  // The pointers lead into the tree, which must outlive the returned vector. For "a, b" the items
  // are children 1 and 3, with the separator between them.
  std::vector<const HParseTree*> items;
  for (int i = 1; i < list.childCount(); i += 2) {
    // A child with a negative type and no text is no item, so it is not counted.
    if (list.child(i)->type() >= 0 || list.child(i)->text().length() > 0) items.push_back(list.child(i));
  }
  return items;
}

// Marks a text that must be refused. It is tested before the tree is touched, as there is no tree
// in that case.
constexpr int kFails = -1;
const char* const kUnableToParse = "Unable to parse command";

}  // namespace

TEST(parseCommand, StatementsOfTheDialect) {
  struct Case {
    const char* text;
    int kind;  // kFails: "Unable to parse command"
  };
  // Conditions are equality, IN and IS NULL joined by AND; OR, ">" and parentheses are refused. An
  // alias stands directly after its expression, without AS, and GROUP BY comes before ORDER BY. A
  // closing semicolon is accepted after "commit" but not after "create generator G", and nothing
  // may follow it. Empty lists are allowed in three places: the select list, and the columns and
  // values of an INSERT.
  const Case cases[] = {
      {"create table t (a integer not null, b varchar null, c date);", kSqlCreateTable},
      {"CREATE TABLE t (a integer)", kSqlCreateTable},
      {"create generator G", kSqlCreateGenerator},
      {"create generator G;", kFails},
      {"commit;", kSqlCommitStatement},
      {"COMMIT", kSqlCommitStatement},
      {"rollback", kSqlRollbackStatement},
      {"rollback to S1;", kSqlRollbackStatement},
      {"savepoint S1", kSqlSavepointStatement},
      {"select a b from t x where x.c = 1 and d in (1, 2) and e is not null group by 1 order by a for update of a",
       kSqlSelectStatement},
      {"select count(*), max(a), f(g(1), 'x') from t", kSqlSelectStatement},
      {"select a from t where :1 = a and b = null and c = 'x''y' and d = -1.5", kSqlSelectStatement},
      {"select a from t where a not in (:0, null)", kSqlSelectStatement},
      {"select a from t group by a order by a", kSqlSelectStatement},
      {"select a from t order by a group by a", kFails},
      {"select a as b from t", kFails},
      {"select a from t where a = 1 or b = 2", kFails},
      {"select a from t where a > 1", kFails},
      {"select a from t where (a = 1)", kFails},
      {"select a from t order by a desc", kFails},
      {"select a + 1 from t", kFails},
      {"select from t", kSqlSelectStatement},
      {"insert into t (a, b) values (1, 'x');", kSqlInsertStatement},
      {"insert into t values (1)", kFails},
      {"insert into t () values ()", kSqlInsertStatement},
      {"insert into t (a) values (-)", kFails},
      {"insert into t (a) values (-.)", kFails},
      {"update t set a = 1, b = :2 where c = 3", kSqlUpdateStatement},
      {"update t set a = b", kFails},
      {"delete from t", kSqlDeleteStatement},
      {"delete from t where a is null;", kSqlDeleteStatement},
      {"alter table t add index i (a, b)", kSqlAlterTable},
      {"alter table t add constraint c primary key (a)", kSqlAlterTable},
      {"alter table t add constraint u unique (a, b);", kSqlAlterTable},
      {"alter table t add constraint f foreign key (a) references u (b)", kSqlAlterTable},
      {"create index i on t (a)", kFails},
      {"drop table t", kFails},
      {"select a from t\nwhere a = 1", kSqlSelectStatement},
      {"select a from t\r\nwhere a = 1", kFails},
      {"select a from \"t\"", kFails},
      {"", kFails},
      {"   ", kFails},
      {"commit commit", kFails},
      {"commit; commit", kFails},
      {"select a from t;;", kFails},
      // An empty list where the statement needs items is refused rather than
      // read as no condition, no assignment or no match.
      {"delete from t where", kFails},
      {"delete from t where;", kFails},
      {"update t set where a = 1", kFails},
      {"update t set", kFails},
      {"update t set a = 1 where", kFails},
      {"select a from t where", kFails},
      {"select a from t group by", kFails},
      {"select a from t order by", kFails},
      {"select a from t for update of", kFails},
      {"select a from t where a in ()", kFails},
      {"delete from t where a = 1 and b not in ()", kFails},
      {"update t set a = 1 where b in ()", kFails},
  };
  for (const Case& c : cases) {
    // Clears the messages of the case before, so each text is compared with its own message alone.
    HEngineSession& s = session();
    std::unique_ptr<HParseTree> tree = parse(s, c.text);
    if (c.kind == kFails) {
      EXPECT_FALSE(tree) << c.text;
      EXPECT_STREQ(s.errorText(), kUnableToParse) << c.text;
    } else {
      // Stops the whole test, since the next line reads the type through the tree pointer.
      ASSERT_TRUE(tree) << c.text << ": " << s.errorText();
      EXPECT_EQ(tree->type(), c.kind) << c.text;
      EXPECT_STREQ(s.errorText(), "") << c.text;
    }
  }
}

// The child positions checked here are a contract with the code that reads the tree: a change of
// the grammar that moves a node has to change its readers too.
TEST(parseCommand, SelectPartsStandWhereTheCompilerReadsThem) {
  HEngineSession& s = session();
  std::unique_ptr<HParseTree> tree =
      parse(s,
            "select a b, count(*) from t x, u where x.c = 1 and d not in (1, :2) and e is not null "
            "group by 1, x.a order by a for update of a;");
  ASSERT_TRUE(tree) << s.errorText();
  using namespace sqlTree;

  // The list sits one level below its clause, hence the extra 0; the columns of CREATE TABLE and
  // INSERT are reached without it.
  std::vector<const HParseTree*> select = itemsOf(at(*tree, {kSelectList, 0}));
  ASSERT_EQ(select.size(), 2u);
  EXPECT_EQ(select[0]->type(), 0);  // with an alias
  EXPECT_EQ(textAt(*select[0], {1}), "b");
  // An item holds its expression at 0 and the alias at 1; the name "a" lies two levels below the
  // expression.
  EXPECT_EQ(textAt(*select[0], {0, 0, 0}), "a");
  EXPECT_EQ(select[1]->type(), 1);
  EXPECT_EQ(at(*select[1], {0}).type(), 1);  // a function call
  EXPECT_EQ(textAt(*select[1], {0, 0}), "count");
  // The path goes from the call to its argument list at 1, and to the first argument at 1 again,
  // as list items stand at odd positions.
  EXPECT_EQ(at(*select[1], {0, 1, 1}).type(), 1);  // the "*" argument

  std::vector<const HParseTree*> from = itemsOf(at(*tree, {kSelectFrom, 0}));
  ASSERT_EQ(from.size(), 2u);
  EXPECT_EQ(from[0]->type(), 0);
  EXPECT_EQ(textAt(*from[0], {0}), "t");
  EXPECT_EQ(textAt(*from[0], {1}), "x");
  // Without an alias the type is 1, as for an item of the select list.
  EXPECT_EQ(from[1]->type(), 1);

  const HParseTree& where = at(*tree, {kSelectWhere});
  EXPECT_EQ(where.type(), kSqlClausePresent);
  std::vector<const HParseTree*> conditions = itemsOf(at(where, {0}));
  ASSERT_EQ(conditions.size(), 3u);
  EXPECT_EQ(conditions[0]->type(), kSqlConditionEquals);
  EXPECT_EQ(at(*conditions[0], {0, 0}).type(), 1);  // alias.column
  // In "x.c" the column is child 2, behind the alias and the dot.
  EXPECT_EQ(textAt(*conditions[0], {0, 0, 2}), "c");
  EXPECT_EQ(at(*conditions[0], {2}).type(), 1);     // a value
  EXPECT_EQ(at(*conditions[0], {2, 0}).type(), 3);  // an integer
  EXPECT_EQ(conditions[1]->type(), kSqlConditionIn);
  // In an IN condition the optional NOT is child 1 and the list of values child 3; in IS NULL,
  // checked below, the NOT is child 2.
  EXPECT_EQ(at(*conditions[1], {1}).type(), kSqlClausePresent);  // NOT
  std::vector<const HParseTree*> values = itemsOf(at(*conditions[1], {3}));
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(at(*values[1], {0}).type(), 0);  // a parameter
  // A parameter keeps its colon in the tree, so a reader has to skip it to get the number.
  EXPECT_EQ(textAt(*values[1], {0, 0}), ":2");
  EXPECT_EQ(conditions[2]->type(), kSqlConditionIsNull);
  EXPECT_EQ(at(*conditions[2], {2}).type(), kSqlClausePresent);

  std::vector<const HParseTree*> groups = itemsOf(at(*tree, {kSelectGroupBy, 0}));
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->type(), 1);  // by number
  EXPECT_EQ(textAt(*groups[0], {0}), "1");
  EXPECT_EQ(groups[1]->type(), 0);  // by name
  EXPECT_EQ(itemsOf(at(*tree, {kSelectOrderBy, 0})).size(), 1u);
  EXPECT_EQ(at(*tree, {kSelectForUpdate}).type(), kSqlClausePresent);
  EXPECT_EQ(itemsOf(at(*tree, {kSelectForUpdate, 0})).size(), 1u);

  std::unique_ptr<HParseTree> plain = parse(s, "select a from t");
  ASSERT_TRUE(plain);
  // A clause that was not written still has its node, marked absent. That keeps the positions of
  // the other clauses fixed, so they can be read without counting children.
  for (int clause : {kSelectWhere, kSelectGroupBy, kSelectOrderBy, kSelectForUpdate})
    EXPECT_EQ(at(*plain, {clause}).type(), kSqlClauseAbsent) << clause;
}

TEST(parseCommand, PartsOfTheOtherStatements) {
  HEngineSession& s = session();
  using namespace sqlTree;

  std::unique_ptr<HParseTree> create = parse(s, "create table Links (Id integer not null, url varchar null, d date)");
  ASSERT_TRUE(create);
  EXPECT_EQ(textAt(*create, {kCreateTableName}), "Links");
  std::vector<const HParseTree*> columns = itemsOf(at(*create, {kCreateTableColumns}));
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(textAt(*columns[0], {0}), "Id");  // names keep their case
  EXPECT_EQ(textAt(*columns[0], {1, 0}), "integer");
  const int nullability[] = {0, 1, 2};  // NOT NULL, NULL, nothing
  // The three columns are written in the order of the grammar's alternatives, so column i must
  // have nullability type i.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(at(*columns[static_cast<std::size_t>(i)], {2}).type(), nullability[i]);

  std::unique_ptr<HParseTree> insert = parse(s, "insert into t (a, b) values ('x', 2.5)");
  ASSERT_TRUE(insert);
  EXPECT_EQ(textAt(*insert, {kInsertTable}), "t");
  EXPECT_EQ(itemsOf(at(*insert, {kInsertColumns})).size(), 2u);
  std::vector<const HParseTree*> values = itemsOf(at(*insert, {kInsertValues}));
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0]->type(), 2);
  // A string literal keeps its quotes in the tree; removing them is left to the reader.
  EXPECT_EQ(textAt(*values[0], {0}), "'x'");
  // A number with a fraction has type 4, where an integer has type 3.
  EXPECT_EQ(values[1]->type(), 4);

  std::unique_ptr<HParseTree> update = parse(s, "update t set a = 1, a = null where b = 2");
  ASSERT_TRUE(update);
  EXPECT_EQ(textAt(*update, {kUpdateTable}), "t");
  std::vector<const HParseTree*> assignments = itemsOf(at(*update, {kUpdateAssignments}));
  // Column a is assigned twice, and the parser accepts it: it checks the form of a statement, not
  // its meaning.
  ASSERT_EQ(assignments.size(), 2u);
  EXPECT_EQ(textAt(*assignments[1], {0}), "a");
  EXPECT_EQ(at(*assignments[1], {2, 0}).type(), 1);  // AssignedValue of a NULL
  EXPECT_EQ(at(*update, {kUpdateWhere}).type(), kSqlClausePresent);

  std::unique_ptr<HParseTree> remove = parse(s, "delete from t");
  ASSERT_TRUE(remove);
  EXPECT_EQ(textAt(*remove, {kDeleteTable}), "t");
  EXPECT_EQ(at(*remove, {kDeleteWhere}).type(), kSqlClauseAbsent);

  std::unique_ptr<HParseTree> rollback = parse(s, "rollback");
  ASSERT_TRUE(rollback);
  EXPECT_EQ(at(*rollback, {kRollbackSavepoint}).type(), kSqlClauseAbsent);
  // Assigning the new tree destroys the old one, so no node of the first may be used from here on.
  rollback = parse(s, "rollback to S1");
  ASSERT_TRUE(rollback);
  EXPECT_EQ(at(*rollback, {kRollbackSavepoint}).type(), kSqlClausePresent);
  // The name is child 1 because the word TO comes before it.
  EXPECT_EQ(textAt(*rollback, {kRollbackSavepoint, 0, 1}), "S1");

  std::unique_ptr<HParseTree> foreign =
      parse(s, "alter table t add constraint f foreign key (a, b) references u (c, d)");
  ASSERT_TRUE(foreign);
  const HParseTree& action = at(*foreign, {kAlterAction});
  EXPECT_EQ(action.type(), kSqlAddConstraint);
  // Child 2 of the action is the name and child 3 the definition, for a constraint and for an
  // index alike.
  EXPECT_EQ(textAt(action, {2}), "f");
  EXPECT_EQ(at(action, {3}).type(), 1);
  // Within a foreign key, child 1 lists the table's own columns, child 3 names the referenced
  // table and child 4 lists its columns.
  EXPECT_EQ(itemsOf(at(action, {3, 1})).size(), 2u);
  EXPECT_EQ(textAt(action, {3, 3}), "u");
  EXPECT_EQ(itemsOf(at(action, {3, 4})).size(), 2u);

  std::unique_ptr<HParseTree> primary = parse(s, "alter table t add constraint p primary key (a)");
  ASSERT_TRUE(primary);
  // Type 0 here is a primary or unique key and 1 a foreign key; for type 0 the child below tells
  // the two kinds of key apart.
  EXPECT_EQ(at(*primary, {kAlterAction, 3}).type(), 0);
  EXPECT_EQ(at(*primary, {kAlterAction, 3, 0}).type(), 0);  // PRIMARY KEY, 1 is UNIQUE

  std::unique_ptr<HParseTree> index = parse(s, "alter table t add index i (a, b)");
  ASSERT_TRUE(index);
  EXPECT_EQ(at(*index, {kAlterAction}).type(), kSqlAddIndex);
  EXPECT_EQ(textAt(*index, {kAlterAction, 2}), "i");
  EXPECT_EQ(itemsOf(at(*index, {kAlterAction, 3, 0})).size(), 2u);
}

TEST(parseCommand, MessagesAccumulateInTheLanguageOfTheInterface) {
  HEngineSession& s = session();
  // Text already in the session must survive, which shows that the parser appends to the messages
  // and does not replace them.
  s.messages().write("before: ");
  EXPECT_FALSE(parse(s, "select"));
  // A null text is refused with the same message as a text that does not parse.
  EXPECT_FALSE(parse(s, nullptr));
  // The parser's message ends without a line break, so two failures run together.
  EXPECT_STREQ(s.errorText(), "before: Unable to parse commandUnable to parse command");

  HLanguage* previous = currentLanguage();
  setCurrentLanguage(findLanguage("RUSSIAN"));
  s.clearMessages();
  EXPECT_FALSE(parse(s, "select"));
  // The language is shared by the whole program, so it is set back before the check, and the tests
  // that follow find it unchanged.
  setCurrentLanguage(previous);
  EXPECT_STREQ(s.errorText(), "Невозможно разобрать команду");
}

// Each statement kind reaches its own executor, which leaves its own
// message and effect; the savepoint, ROLLBACK TO, COMMIT and ROLLBACK steps
// show in which rows survive.
TEST(executeCommand, EachStatementKindReachesItsExecutor) {
  EngineDatabase e;
  struct Case {
    const char* text;
    const char* message;
  };
  // The cases run in order on one database and build on each other, so none can be moved or
  // removed alone. The names of constraints and indexes appear in upper case in the messages,
  // though they are written in lower case.
  const Case cases[] = {
      {"create table t (a integer not null, b integer)", "Table created\n"},
      {"create generator g", "Generator created\n"},
      {"alter table t add constraint c primary key (a)", "Constraint C created\n"},
      {"alter table t add index i (b)", "Index I created\n"},
      {"insert into t (a, b) values (1, 10)", "1 row inserted\n"},
      {"insert into t (a, b) values (2, 20)", "1 row inserted\n"},
      {"commit", ""},
      {"savepoint s1", ""},
      {"update t set b = 11 where a = 1", "1 rows updated\n"},
      {"rollback to s1", ""},
      {"delete from t where a = 2", "1 rows deleted\n"},
      {"commit", ""},
      {"insert into t (a, b) values (3, 30)", "1 row inserted\n"},
      {"rollback", ""},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(e.run(c.text)) << c.text << ": " << e.said();
    EXPECT_EQ(e.said(), c.message) << c.text;
  }
  // The first COMMIT keeps rows 1|10 and 2|20. ROLLBACK TO undoes the update of b to 11, the
  // delete of row 2 is committed, and the last ROLLBACK drops row 3, which leaves 1|10.
  EXPECT_EQ(e.select("select a, b from t", 2), (std::vector<std::string>{"1|10"}));
}

TEST(executeCommand, SelectIsAnInvalidParsingResult) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (a integer)"));
  // The text is a valid statement and parses; it is the command path that refuses it. A select
  // returns its rows through runQuery and a fetch buffer instead.
  EXPECT_FALSE(e.run("select a from t"));
  EXPECT_EQ(e.said(), "Invalid parsing result");
  EXPECT_EQ(e.code(), kErrorFailed);
}

TEST(parseCommand, LongListsParseWhole) {
  HEngineSession& s = session();
  std::string text = "select a from t where a in (";
  // The separator goes before every number but the first, so the list has no trailing comma.
  for (int i = 0; i < 2000; ++i) text += (i ? ", " : "") + std::to_string(i);
  text += ")";
  std::unique_ptr<HParseTree> tree = parse(s, text.c_str());
  ASSERT_TRUE(tree) << s.errorText();
  // The path leads through the WHERE clause to its list of conditions, and to the first condition
  // at position 1.
  const HParseTree& condition = at(*tree, {sqlTree::kSelectWhere, 0, 1});
  std::vector<const HParseTree*> values = itemsOf(at(condition, {3}));
  ASSERT_EQ(values.size(), 2000u);
  // The count alone would not show a wrong order; the last item must also be the last number
  // written.
  EXPECT_EQ(textAt(*values.back(), {0, 0}), "1999");
}
