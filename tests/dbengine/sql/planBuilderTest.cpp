/*
 * Runs SQL texts against a small stored database and checks which access path is chosen, which
 * rows come out and which rows get locked. A SELECT is parsed, its sources are resolved, its
 * clauses compiled and its rules checked; the resulting description then feeds the access path
 * choice or the whole pipeline. A pipeline is opened, fetched until it reports its end, and
 * closed. The fixture holds the binds, the tree and the description, and the latter two are
 * replaced by the next compile. UPDATE and DELETE go through their own compilers, and their plans
 * are read in the same way.
 */
#include "dbengine/sql/plan/planBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/HBindList.h"
#include "dbengine/sql/compile/HStatementDescription.h"
#include "dbengine/sql/compile/nameResolution.h"
#include "dbengine/sql/compile/queryCompiler.h"
#include "dbengine/sql/execution/HIndexScan.h"
#include "dbengine/sql/execution/HProjection.h"
#include "dbengine/sql/execution/HRowIdLookup.h"
#include "dbengine/sql/execution/HTableScan.h"
#include "dbengine/sql/parse/sqlGrammar.h"
#include "dbengine/sql/plan/HDeletePlan.h"
#include "dbengine/sql/plan/HUpdatePlan.h"
#include "dbengine/storage/HRowId.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/rowStamps.h"
#include "tests/dbengine/sql/SqlDatabase.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// T (A INTEGER, B VARCHAR, C INTEGER) with indexes I1_AB (A, B) and I2_A
// (A); U (A INTEGER, E VARCHAR) with index U_A (A); V (X INTEGER, Y
// INTEGER) with index V_XY (X, Y), two of its rows sharing X in the other
// order than their row numbers; W (R REAL, K INTEGER); generator G at 100.
struct Planner : SqlDatabase {
  // Tables, rows, indexes and the generator are all made before open(), and the statements run
  // after it. Column numbers given to addIndex count from 1.
  Planner() {
    t = createTable("T", {{"A", kTypeInteger}, {"B", kTypeVarchar}, {"C", kTypeInteger}});
    u = createTable("U", {{"A", kTypeInteger}, {"E", kTypeVarchar}});
    const std::uint32_t v = createTable("V", {{"X", kTypeInteger}, {"Y", kTypeInteger}});
    // tRows keeps the row numbers in the order of insertion, so tRows[i] is the row whose A is i +
    // 1. The fourth row has NULL in B.
    tRows.push_back(addRow(t, {1, std::string("x"), 40}));
    tRows.push_back(addRow(t, {2, std::string("y"), 30}));
    tRows.push_back(addRow(t, {3, std::string("x"), 20}));
    tRows.push_back(addRow(t, {4, {}, 10}));
    addRow(u, {1, std::string("one")});
    addRow(u, {3, std::string("three")});
    addRow(u, {3, std::string("drei")});
    addRow(u, {5, std::string("five")});
    // X is made to meet T's column C: 40 finds two rows here, 20 finds one, 30 and 10 find none,
    // and 99 has no partner in T.
    addRow(v, {40, 400});
    addRow(v, {20, 200});
    addRow(v, {99, 990});
    addRow(v, {40, 100});
    const std::uint32_t w = createTable("W", {{"R", kTypeReal}, {"K", kTypeInteger}});
    addRow(w, {-1.5, 1});
    addRow(w, {-2.5, 1});
    addRow(w, {0.25, 2});
    ab = addIndex("T", "I1_AB", {1, 2});
    a = addIndex("T", "I2_A", {1});
    uA = addIndex("U", "U_A", {1});
    addIndex("V", "V_XY", {1, 2});
    createGenerator("G", 100);
    open();
  }

  // Compiles a SELECT and checks its rules; the description stays for the
  // plan builder.
  int compile(const char* text) {
    // Old messages go first, so that errorText() speaks of this statement alone. The steps depend
    // on each other: clauses are resolved against the sources, and the rules look at the compiled
    // clauses. The first step that fails ends the chain.
    session.clearMessages();
    tree.reset(parse(text));
    description = std::make_unique<HStatementDescription>();
    return tree && resolveQuerySources(session, *description, *tree, &binds) &&
                   compileSelectClauses(session, *description, *tree, &binds) && checkSelectRules(session, *description)
               ? 1
               : 0;
  }

  // The result rows of a SELECT, read by the select items' types; one
  // "<message>" row when it does not build.
  Rows run(const char* text, bool sorted = false) {
    if (!compile(text)) return {{session.errorText()}};
    std::unique_ptr<HQueryPlan> plan(buildQueryPipeline(session, *description, &binds));
    if (!plan) return {{session.errorText()}};
    if (!plan->root->open(storage(), plan->parameters)) return {{"<open failed>", session.errorText()}};
    // The fetched values do not say what they are, so the types of the select items are passed
    // along to turn them into text.
    std::vector<std::int32_t> types;
    for (HQueryColumn* item : description->selectItems) types.push_back(item->type);
    Rows out = rows(*plan, types);
    plan->root->close(storage());
    // Sorting makes a test independent of the access path's order. It compares text, so "10" comes
    // before "9".
    if (sorted) std::sort(out.begin(), out.end());
    return out;
  }

  // The access path the plan builder chooses for source i.
  std::unique_ptr<HTableSource> path(const char* text, int i = 0) {
    EXPECT_EQ(compile(text), 1) << text << ": " << session.errorText();
    // The chosen source is handed over as a raw pointer that the caller owns.
    return std::unique_ptr<HTableSource>(
        chooseAccessPath(session, *description, *description->tables[static_cast<std::size_t>(i)]));
  }

  // Numbers of the tables T and U and of the indexes I1_AB, I2_A and U_A, kept to compare with
  // what plans and scans report.
  std::uint32_t t = 0, u = 0, ab = 0, a = 0, uA = 0;
  std::vector<std::int32_t> tRows;
  // Two slots, for the parameters :0 and :1.
  HBindList binds{2};
  std::unique_ptr<HParseTree> tree;
  std::unique_ptr<HStatementDescription> description;
};

}  // namespace

TEST(chooseAccessPath, RowIdThenTheBestCoveredIndexThenAFullScan) {
  Planner db;
  // The source is never opened in this test, so only the kind of lookup counts, not whether a row
  // 2 exists.
  HRowId id{db.t, 2};
  db.binds.set(0, kTypeRowId, &id, 0);
  auto source = db.path("select a from t where a = 1 and rowid = :0");
  EXPECT_NE(dynamic_cast<HRowIdLookup*>(source.get()), nullptr);

  // A key count is the number of leading index columns that get a value from an equality.
  struct Case {
    const char* text;
    const char* index;  // null: full scan
    int keys;
  };
  // A alone fills all of I2_A but only half of I1_AB, so I2_A wins; with B given too, I1_AB is
  // filled by two keys, in whichever order the conditions stand. B alone is not the leading column
  // of an index, and IN and IS NULL give no key, so those statements scan the table.
  const Case cases[] = {
      {"select a from t where a = 1", "I2_A", 1},
      {"select a from t where a = 1 and b = 'x'", "I1_AB", 2},
      {"select a from t where b = 'x' and a = 1", "I1_AB", 2},
      {"select a from t where b = 'x'", nullptr, 0},
      {"select a from t where a in (1, 2)", nullptr, 0},
      {"select a from t where a is null", nullptr, 0},
      {"select a from t", nullptr, 0},
      // The inner side of a join reads its index with the outer value.
      {"select t.a from t, u where u.a = t.c", nullptr, 0},
  };
  for (const Case& c : cases) {
    source = db.path(c.text);
    // The cast gives null for a full scan; the pointer is checked only after the cases that expect
    // one have been dealt with.
    auto* scan = dynamic_cast<HIndexScan*>(source.get());
    if (!c.index) {
      EXPECT_NE(dynamic_cast<HTableScan*>(source.get()), nullptr) << c.text;
      continue;
    }
    ASSERT_NE(scan, nullptr) << c.text;
    EXPECT_EQ(scan->indexRow(), std::string(c.index) == "I2_A" ? db.a : db.ab) << c.text;
    EXPECT_EQ(scan->keyCount(), c.keys) << c.text;
  }
  // Source 1 is U, the inner side. T runs outside it, so t.c is known when U is read and can serve
  // as the key of U_A, whereas T itself had to be scanned in the case above.
  source = db.path("select t.a from t, u where u.a = t.c", 1);
  auto* inner = dynamic_cast<HIndexScan*>(source.get());
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->indexRow(), db.uA);
  EXPECT_NE(db.description->joins[0]->pairs[0].keyHolder, nullptr);
}

TEST(buildQueryPipeline, RowsOfFiltersAndAccessPaths) {
  Planner db;
  struct Case {
    const char* text;
    Rows rows;
  };
  const Case cases[] = {
      {"select a, b from t where a = 3", {{"3", "x"}}},
      {"select a from t where b = 'x' and a = 1", {{"1"}}},
      {"select c from t where b = 'x'", {{"20"}, {"40"}}},
      // Two equalities on one column: the later is the key, the earlier
      // stays a filter, so nothing passes both.
      {"select a from t where a = 1 and a = 2", {}},
      {"select a from t where a in (2, 4, 9)", {{"2"}, {"4"}}},
      // NULL fails NOT IN as it fails = and IN.
      {"select a from t where b not in ('y')", {{"1"}, {"3"}}},
      {"select a from t where b is null", {{"4"}}},
      {"select a from t where b is not null and c = 30", {{"2"}}},
      {"select a from t where a = 7", {}},
      // A leading part of an index key: equal parts come in key order.
      {"select y from v where x = 40", {{"100"}, {"400"}}},
  };
  // The rows are compared in sorted order, so the expected lists are in text order and not in scan
  // order: C is stored as 40 then 20 but listed as 20, 40.
  for (const Case& c : cases) EXPECT_EQ(db.run(c.text, true), c.rows) << c.text;
}

TEST(buildQueryPipeline, RowIdLookupReadsTheAddressedRow) {
  Planner db;
  // tRows[2] is the row with A = 3, B = 'x' and C = 20.
  HRowId id{db.t, db.tRows[2]};
  db.binds.set(0, kTypeRowId, &id, 0);
  EXPECT_EQ(db.run("select a, b from t where rowid = :0"), (Rows{{"3", "x"}}));
  // The address finds the row, but its C is 20, so the remaining condition still has to drop it. A
  // lookup by address does not replace the other filters.
  EXPECT_EQ(db.run("select a from t where c = 40 and rowid = :0"), Rows{});
  // ROWID as a value is the row number, and sorts as one.
  Rows numbers;
  // C falls from 40 to 10 in the order of insertion, so sorting by C gives the row numbers
  // reversed. Turning the list back gives the order expected from sorting by ROWID.
  for (std::int32_t row : db.tRows) numbers.push_back({std::to_string(row)});
  std::reverse(numbers.begin(), numbers.end());
  Rows byC = db.run("select rowid from t order by c");
  EXPECT_EQ(byC, numbers);
  std::reverse(numbers.begin(), numbers.end());
  EXPECT_EQ(db.run("select rowid from t order by rowid"), numbers);
  // A row test reads the stored row, which holds no ROWID.
  HRowId other{db.t, db.tRows[0]};
  db.binds.set(1, kTypeRowId, &other, 0);
  // One ROWID equality can serve as the address; the second would have to be tested on the row,
  // which is refused. IS NULL gives no address at all and ends the same way.
  EXPECT_EQ(db.run("select a from t where rowid = :0 and rowid = :1"), (Rows{{"Unsupported option\n"}}));
  EXPECT_EQ(db.run("select a from t where rowid is null"), (Rows{{"Unsupported option\n"}}));
}

TEST(buildQueryPipeline, JoinsRunRightDeepWithIndexKeysFromTheOuterRow) {
  Planner db;
  // U holds A = 1, 3, 3 and 5: the 1 matches once and the 3 twice, while 2 and 4 of T and 5 of U
  // find no partner.
  EXPECT_EQ(db.run("select t.a, u.e from t, u where t.a = u.a", true),
            (Rows{{"1", "one"}, {"3", "drei"}, {"3", "three"}}));
  // The join column t.c is carried in t's row without being returned.
  EXPECT_EQ(db.run("select t.a, v.y from t, v where t.c = v.x", true),
            (Rows{{"1", "100"}, {"1", "400"}, {"3", "200"}}));
  // The filter on E leaves only A = 3, whose C is 20, and that leads to the one V row with Y =
  // 200. Both joins start from T, so V takes its key from a row that is not its direct neighbour
  // in the FROM list.
  EXPECT_EQ(db.run("select t.a, u.e, v.y from t, u, v where t.a = u.a and v.x = t.c and u.e = 'drei'", true),
            (Rows{{"3", "drei", "200"}}));
  // Without a join condition every row of T meets every row of U: 4 times 4 is 16.
  EXPECT_EQ(db.run("select count(*) from t, u").at(0), (std::vector<std::string>{"16"}));
  // The table drives the loop, the generator gives each row a new value.
  EXPECT_EQ(db.run("select t.a, next_value from g, t where t.a in (1, 2)", true), (Rows{{"1", "100"}, {"2", "101"}}));
}

TEST(buildQueryPipeline, GroupingAndSorting) {
  Planner db;
  // NULL forms a group of its own, and the two 'x' rows add up to 40 + 20 = 60.
  EXPECT_EQ(db.run("select sum(c), b from t group by b", true), (Rows{{"10", "NULL"}, {"30", "y"}, {"60", "x"}}));
  EXPECT_EQ(db.run("select count(*), min(a), max(c) from t"), (Rows{{"4", "1", "40"}}));
  // Without GROUP BY there is one result row even when no row passes the filter, and its count is
  // 0.
  EXPECT_EQ(db.run("select count(*) from t where a = 9"), (Rows{{"0"}}));
  // These rows are not sorted by the test. The count decides first, then B breaks the tie of the
  // two groups with count 1, where NULL comes before 'y'.
  EXPECT_EQ(db.run("select b, count(a) from t group by b order by 2, 1"),
            (Rows{{"NULL", "1"}, {"y", "1"}, {"x", "2"}}));
  // Functions inside and around aggregates.
  EXPECT_EQ(db.run("select count(upper(b)), max(c) from t where a in (1, 2)"), (Rows{{"2", "40"}}));
  // For K = 1 the sum is -1.5 - 2.5 = -4, whose absolute value is 4; the absolute values 1.5 + 2.5
  // also give 4. One function works on the finished sum, the other on each row before it is added.
  EXPECT_EQ(db.run("select k, abs(sum(r)), sum(abs(r)) from w group by k", true),
            (Rows{{"1", "4", "4"}, {"2", "0.25", "0.25"}}));
  EXPECT_EQ(db.run("select least(max(r), min(r)) from w"), (Rows{{"-2.5"}}));
  // ORDER BY a column that is not selected sorts by a hidden column.
  EXPECT_EQ(db.run("select a from t order by c"), (Rows{{"4"}, {"3"}, {"2"}, {"1"}}));
  // The alias X is found as x, and the 2 names the second select item, so the two 'x' rows are
  // ordered by A.
  EXPECT_EQ(db.run("select b X, a from t where b is not null order by x, 2"),
            (Rows{{"x", "1"}, {"x", "3"}, {"y", "2"}}));
}

TEST(checkSelectRules, ForUpdateAndGroupByRules) {
  struct Case {
    const char* text;
    const char* message;
  };
  // GROUP BY needs both an aggregate and the full list of plain columns. The number in the FOR
  // UPDATE message counts the generator too, so G alone is refused with 1. The checks go on after
  // a failure, which is why the statement with an aggregate and two tables gives two messages.
  const Case cases[] = {
      {"select a, count(*) from t", "Not all columns are listed in GROUP BY clause\n"},
      {"select a from t group by a", "Not all columns are listed in GROUP BY clause\n"},
      {"select a, c, count(*) from t group by a", "Not all columns are listed in GROUP BY clause\n"},
      {"select a, count(*) from t group by a", ""},
      {"select t.a from t, u for update of a", "SELECT with FOR UPDATE clause can't have 2 tables\n"},
      {"select next_value from g for update of a", "SELECT with FOR UPDATE clause can't have 1 tables\n"},
      {"select count(t.a) from t, u for update of a",
       "SELECT with FOR UPDATE clause can't have aggregates\nSELECT with FOR UPDATE clause can't have 2 tables\n"},
      {"select a from t for update of a", ""},
  };
  Planner db;
  for (const Case& c : cases) {
    EXPECT_EQ(db.compile(c.text), c.message[0] ? 0 : 1) << c.text;
    EXPECT_STREQ(db.session.errorText(), c.message) << c.text;
  }
}

TEST(compileUpdate, ThePlanYieldsTheRowIdAndElementOfEachTargetRow) {
  Planner db;
  struct Case {
    const char* text;
    std::vector<int> rows;  // indexes into tRows
  };
  const Case cases[] = {
      {"update t set c = 5 where b = 'x'", {0, 2}},
      {"update t set c = 5 where a = 2", {1}},
      {"update t set c = 5", {0, 1, 2, 3}},
      {"delete from t where a in (1, 4)", {0, 3}},
      {"delete from t where a = 9", {}},
  };
  for (const Case& c : cases) {
    db.session.clearMessages();
    std::unique_ptr<HParseTree> tree(db.parse(c.text));
    std::unique_ptr<HUpdatePlan> update;
    std::unique_ptr<HDeletePlan> remove;
    // Borrowed from whichever of the two owners is filled; both live until the end of the loop
    // body.
    HQueryPlan* plan = nullptr;
    if (tree->type() == kSqlUpdateStatement) {
      update.reset(compileUpdate(db.session, *tree, nullptr));
      plan = update ? update->plan.get() : nullptr;
    } else {
      remove.reset(compileDelete(db.session, *tree, nullptr));
      plan = remove ? remove->plan.get() : nullptr;
    }
    ASSERT_NE(plan, nullptr) << c.text << ": " << db.session.errorText();
    ASSERT_EQ(plan->root->open(db.storage(), plan->parameters), 1);
    // The expected element is looked up in storage through the row number, so the plan must yield
    // the element the table holds for that row now. Order counts too: nothing is sorted, and the
    // rows are expected as they were inserted.
    Rows expected;
    for (int i : c.rows) {
      const std::int32_t row = db.tRows[static_cast<std::size_t>(i)];
      std::uint32_t element = 0;
      ASSERT_EQ(getRow(db.storage(), db.session.relationManager()->relationOf(db.t), row, element), 1);
      expected.push_back({std::to_string(row), std::to_string(element)});
    }
    // Raw rows: the row number and the element themselves.
    Rows got;
    for (;;) {
      HRowValues row;
      int atEnd = 0;
      // A fetch returns 1 at the end as well; only atEnd tells the end from a row, so it is tested
      // before the row is looked at.
      ASSERT_EQ(plan->root->fetch(db.storage(), row, atEnd, nullptr), 1);
      if (atEnd) break;
      ASSERT_EQ(row.size(), 2u);
      got.push_back({std::to_string(static_cast<std::int32_t>(row[0])), std::to_string(row[1])});
    }
    plan->root->close(db.storage());
    EXPECT_EQ(got, expected) << c.text;
  }
}

TEST(buildQueryPipeline, ForUpdateLocksEachRowAndHandsOnItsRowId) {
  Planner db;
  // One statement filters and one sorts, so the row ids are also checked after they have passed
  // through a sort.
  for (const char* text :
       {"select a from t where b = 'x' for update of a", "select a from t order by c for update of a"}) {
    ASSERT_EQ(db.compile(text), 1) << text << ": " << db.session.errorText();
    std::unique_ptr<HQueryPlan> plan(buildQueryPipeline(db.session, *db.description, &db.binds));
    ASSERT_TRUE(plan && plan->lockingProjection) << text;
    HRowSource& root = *plan->root;
    ASSERT_EQ(root.open(db.storage(), plan->parameters), 1);
    // Without a locker the read refuses to go on.
    HRowValues row;
    int atEnd = 0;
    EXPECT_EQ(root.fetch(db.storage(), row, atEnd, nullptr), 0) << text;
    // The refused read leaves the pipeline open, so it is closed before it is opened again with a
    // locker.
    root.close(db.storage());

    std::vector<std::int32_t> locked;
    // The locker notes each row it is given and returns 1 to let the read continue. It also checks
    // that the element it gets is the one stored under that row number.
    plan->lockingProjection->setRowLocker([&](std::uint32_t table, std::int32_t number, std::uint32_t element) {
      EXPECT_EQ(table, db.t);
      std::uint32_t stored = 0;
      EXPECT_EQ(getRow(db.storage(), db.session.relationManager()->relationOf(db.t), number, stored), 1);
      EXPECT_EQ(element, stored);
      locked.push_back(number);
      return 1;
    });
    ASSERT_EQ(root.open(db.storage(), plan->parameters), 1);
    std::vector<std::int32_t> handedOn;
    for (;;) {
      row.clear();
      ASSERT_EQ(root.fetch(db.storage(), row, atEnd, nullptr), 1) << text;
      if (atEnd) break;
      // One selected value, followed by the table number and the row number.
      ASSERT_EQ(row.size(), 3u) << text;
      EXPECT_EQ(row[1], db.t) << text;
      handedOn.push_back(static_cast<std::int32_t>(row[2]));
      // Only the first entry is a value to be given back to storage; the other two are plain
      // numbers.
      freeValue(db.storage(), row[0], kTypeInteger);
    }
    root.close(db.storage());
    // The sort by C may hand rows on in another order than they were locked, so only the sets are
    // compared.
    std::sort(locked.begin(), locked.end());
    std::sort(handedOn.begin(), handedOn.end());
    EXPECT_EQ(handedOn, locked) << text;
    // B = 'x' holds for two rows of T; the statement without WHERE reads all four.
    EXPECT_EQ(locked.size(), std::string(text).find("where") != std::string::npos ? 2u : 4u) << text;
  }
}

TEST(lockRowsForSession, MarksEveryRowTheQueryReadsAsTheSessionsLock) {
  Planner db;
  HRelationManager& manager = *db.session.relationManager();
  HSessionRecord reader;
  ASSERT_EQ(manager.addSession(reader), 1);
  ASSERT_EQ(db.compile("select a from t where b = 'x' for update of a"), 1);
  std::unique_ptr<HQueryPlan> plan(buildQueryPipeline(db.session, *db.description, &db.binds));
  ASSERT_TRUE(plan);
  // The locker has to be in place before the first fetch, since a locking plan without one refuses
  // to read.
  lockRowsForSession(*plan, manager, reader);
  ASSERT_EQ(plan->root->open(db.storage(), plan->parameters), 1);
  int count = 0;
  for (;;) {
    HRowValues row;
    int atEnd = 0;
    ASSERT_EQ(plan->root->fetch(db.storage(), row, atEnd, &reader), 1) << db.session.errorText();
    if (atEnd) break;
    freeValue(db.storage(), row[0], kTypeInteger);
    ++count;
  }
  plan->root->close(db.storage());
  EXPECT_EQ(count, 2);
  // Another session's locking read meets the locks; the rows not read stay free.
  const std::uint32_t relation = manager.relationOf(db.t);
  for (std::size_t i = 0; i < db.tRows.size(); ++i) {
    std::uint32_t element = 0;
    std::uint32_t stamp = 0;
    ASSERT_EQ(getRow(db.storage(), relation, db.tRows[i], element), 1);
    // Word 0 of a stored row is its stamp, which carries the lock.
    ASSERT_EQ(recordWord(db.storage(), element, 0, stamp), 1);
    // Rows 0 and 2 are those with B = 'x'. Comparing with this flag checks both directions: these
    // two are locked, and the other two are not.
    const bool read = i == 0 || i == 2;
    // The slot after the reader's stands for a different session, so the reader's own locks count
    // as foreign here.
    EXPECT_EQ(rowVisibility(stamp, true, reader.slot + 1, true) == HRowVisibility::kLockedByOther, read) << i;
  }
}
