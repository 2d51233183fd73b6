// Statements generated over a small catalog, right and wrong in every way
// the dialect allows (unknown names, ambiguous columns, mistyped values and
// parameters, misplaced aggregates), are compiled, built into plans and run
// to their end: each either works or fails with its reason in the messages,
// and none upsets the sanitizers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dbengine/sql/HBindList.h"
#include "dbengine/sql/compile/HStatementDescription.h"
#include "dbengine/sql/compile/queryCompiler.h"
#include "dbengine/sql/execution/HProjection.h"
#include "dbengine/sql/parse/sqlGrammar.h"
#include "dbengine/sql/plan/HDeletePlan.h"
#include "dbengine/sql/plan/HUpdatePlan.h"
#include "dbengine/sql/plan/planBuilder.h"
#include "tests/dbengine/sql/SqlDatabase.h"

namespace {

// MORVANTA_SQL_COMPILES raises the number for longer local runs.
int statementCount() {
  // An unset variable, a text that atoi reads as 0 and a negative number all end in the default of
  // 400, so the loop in the test runs at least once.
  const char* text = std::getenv("MORVANTA_SQL_COMPILES");
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : 400;
}

// Builds one statement at a time as text, each grammar piece by its own small method, with the
// choices drawn from random_. The weights favour names and values that fit table T, so that a fair
// share of statements gets past name lookup, while the rarer branches bring in unknown tables,
// foreign columns and values of other types.
class StatementMaker {
 public:
  explicit StatementMaker(unsigned seed) : random_(seed) {}

  std::string next() {
    // Of the five outcomes 0 is an update, 1 a delete, and 2, 3 and 4 all fall to select, so about
    // three statements in five are queries.
    switch (below(5)) {
      case 0:
        return "update " + (below(4) ? "t" : pick({"u", "nope", "db$tables"})) + " set " + assignments() + where();
      case 1: return "delete from " + (below(4) ? "t" : pick({"u", "g", "db$columns"})) + where();
      default: return select();
    }
  }

 private:
  // Gives 0 to n - 1. A zero n would divide by zero, so callers pass positive counts; used as a
  // condition, below(4) is true three times in four.
  int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  // The list must not be empty. Choices are complete strings by the time they get here, so a list
  // that calls name() or value() draws random numbers for the entries that lose as well; adding an
  // entry shifts all later statements of the seed.
  std::string pick(std::vector<std::string> choices) {
    return choices[static_cast<std::size_t>(below(static_cast<int>(choices.size())))];
  }
  // Mostly what the usual FROM list has, now and then anything.
  std::string name() {
    // Five times in six the name comes from T's integer columns or its rowid.
    if (below(6)) return pick({"a", "c", "t.a", "t.c", "t.rowid"});
    return pick({"b", "d", "t.b", "u.a", "u.d", "x.a", "rowid", "t.rowid", "next_value", "g.next_value", "zz", "t.zz"});
  }
  std::string value() {
    if (below(5)) return pick({"1", "-7", "0"});
    // The test binds two parameters, :0 and :1, so :101 refers to one it never sets.
    return pick({"'x'", "''", "null", "2.5", ":0", ":1", "'20050108'", ":101"});
  }
  std::string values() {
    std::string out = value();
    for (int n = below(3); n > 0; --n) out += ", " + value();
    return out;
  }
  std::string expression() {
    switch (below(8)) {
      // Any of these may land beside plain columns or in a query without GROUP BY, since nothing
      // here looks at the rest of the statement.
      case 0: return pick({"count(*)", "count(" + name() + ")", "sum(" + name() + ")", "max(" + name() + ")"});
      case 1:
        return pick({"upper(" + name() + ")", "abs(" + name() + ")", "least(" + name() + ", " + value() + ")",
                     "abs(sum(" + name() + "))", "count(count(" + name() + "))"});
      case 2: return value();
      default: return name();
    }
  }
  // Takes the piece to repeat as a member pointer, so that select items, tables and sort items
  // share one loop. below(most) adds 0 to most - 1 further items: with most = 3 the list has one
  // to three.
  std::string list(std::string (StatementMaker::*item)(), int most) {
    std::string out = (this->*item)();
    for (int n = below(most); n > 0; --n) out += ", " + (this->*item)();
    return out;
  }
  std::string selectItem() { return expression() + (below(4) == 0 ? pick({" x", " Y"}) : ""); }
  std::string fromItem() { return pick({"t", "u", "g", "t x", "u x", "nope", "db$tables"}); }
  // The one list in four that is not plain T may name the same table twice, with or without the
  // alias x, which is one way to ambiguous columns.
  std::string fromList() { return below(4) ? "t" : list(&StatementMaker::fromItem, 3); }
  // Also used for GROUP BY. A number stands for a select item and runs from 0 to 3, while the
  // select list has one to three items, so 0 never has a match and 3 only sometimes.
  std::string sortItem() { return below(3) == 0 ? std::to_string(below(4)) : name(); }
  std::string condition() {
    switch (below(6)) {
      case 0: return name() + " = " + value();
      case 1: return value() + " = " + name();
      case 2: return name() + " = " + name();
      case 3: return name() + (below(2) ? " not" : "") + " in (" + values() + ")";
      case 4: return name() + " is" + (below(2) ? " not" : "") + " null";
      default: return value() + " in (" + values() + ")";
    }
  }
  std::string where() {
    if (below(3) == 0) return "";
    std::string out = " where " + condition();
    for (int n = below(3); n > 0; --n) out += " and " + condition();
    return out;
  }
  std::string assignments() {
    std::string out = (below(4) ? pick({"a", "c"}) : pick({"b", "zz"})) + " = " + value();
    // The second target is drawn without regard to the first, so "a = 1, a = 0" can come out.
    if (below(2)) out += ", " + pick({"a", "b", "d"}) + " = " + value();
    return out;
  }
  std::string select() {
    std::string out = "select " + list(&StatementMaker::selectItem, 3) + " from " + fromList() + where();
    if (below(3) == 0) out += " group by " + list(&StatementMaker::sortItem, 2);
    if (below(3) == 0) out += " order by " + list(&StatementMaker::sortItem, 2);
    if (below(8) == 0) out += " for update of a";
    return out;
  }

  std::mt19937 random_;
};

// T (A INTEGER, B VARCHAR, C INTEGER) with an index on (A, B), U (A INTEGER,
// D VARCHAR) with an index on A, generator G.
struct Catalog : SqlDatabase {
  Catalog() {
    const std::uint32_t t = createTable("T", {{"A", kTypeInteger}, {"B", kTypeVarchar}, {"C", kTypeInteger}});
    const std::uint32_t u = createTable("U", {{"A", kTypeInteger}, {"D", kTypeVarchar}});
    // For i = 4 T gets (1, NULL, 4) and U gets (4, 'y'). T.A holds 0, 1 and 2 twice each, so
    // equality on it finds several rows, and T.B is NULL in every other row.
    for (std::int32_t i = 0; i < 6; ++i) {
      addRow(t, {i % 3, i % 2 ? Value(std::string("x")) : Value(), i});
      addRow(u, {i, std::string(i % 2 ? "x" : "y")});
    }
    addIndex("T", "T_AB", {1, 2});
    addIndex("U", "U_A", {1});
    createGenerator("G", 1);
    open();
  }

  // Runs a plan to its end, freeing what it hands out; 1 or 0.
  int drain(HQueryPlan& plan) {
    HRowSource& root = *plan.root;
    if (!root.open(storage(), plan.parameters)) return 0;
    std::vector<std::int32_t> types;
    root.outputTypes(types);
    int ok = 1;
    for (;;) {
      HRowValues row;
      int atEnd = 0;
      if (!root.fetch(storage(), row, atEnd, nullptr)) {
        ok = 0;
        break;
      }
      // Checked before the freeing below, as the fetch that reports the end brings no row to give
      // back.
      if (atEnd) break;
      // Under a locking projection, or when the row and the list of types differ in length,
      // nothing is freed here.
      if (!plan.lockingProjection && types.size() == row.size()) freeOwnedValues(storage(), row, types);
    }
    // A failed fetch leaves the loop by break and not by return, so that the opened source is
    // still closed.
    root.close(storage());
    return ok;
  }

  // 1 when the statement compiled and ran, 0 when it failed.
  int compileAndRun(HParseTree& tree, const HBindList& binds) {
    // Updates and deletes compile in one call to an object that holds its query plan; a null
    // result is a refusal. Anything else is taken for a query.
    if (tree.type() == kSqlUpdateStatement) {
      std::unique_ptr<HUpdatePlan> plan(compileUpdate(session, tree, &binds));
      return plan && drain(*plan->plan);
    }
    if (tree.type() == kSqlDeleteStatement) {
      std::unique_ptr<HDeletePlan> plan(compileDelete(session, tree, &binds));
      return plan && drain(*plan->plan);
    }
    HStatementDescription description;
    // The three steps fill and check the same description, so their order is fixed and the first
    // failure ends the work. The description is declared before the plan and therefore outlives
    // it.
    if (!resolveQuerySources(session, description, tree, &binds) ||
        !compileSelectClauses(session, description, tree, &binds) || !checkSelectRules(session, description))
      return 0;
    std::unique_ptr<HQueryPlan> plan(buildQueryPipeline(session, description, &binds));
    if (!plan) return 0;
    // Set before the plan runs; this locker grants each row, as there is no second session to
    // compete with.
    if (plan->lockingProjection)
      plan->lockingProjection->setRowLocker([](std::uint32_t, std::int32_t, std::uint32_t) { return 1; });
    return drain(*plan);
  }
};

}  // namespace

TEST(compileSelectClauses, GeneratedStatementsCompileAndRunOrFailWithTheirReason) {
  Catalog db;
  // Statements and bind types come from two generators with fixed seeds, so a failing text comes
  // up again on the next run.
  StatementMaker maker(20261219);
  std::mt19937 random(7);
  // Each side must pass a tenth of the total, 41 or more at the default 400; otherwise the
  // generator has drifted to mostly valid or mostly wrong statements.
  int compiled = 0;
  int refused = 0;
  const int count = statementCount();
  for (int i = 0; i < count; ++i) {
    const std::string text = maker.next();
    db.session.clearMessages();
    std::unique_ptr<HParseTree> tree(parseCommand(db.session, text.c_str()));
    // Generated texts are grammatical by construction, so a parse failure is an error of the test
    // and stops it; refusals are expected only from the later steps.
    ASSERT_TRUE(tree) << text << ": " << db.session.errorText();
    // Cleared again after parsing, so that the text checked on a refusal comes from compiling or
    // running.
    db.session.clearMessages();
    HBindList binds(2);
    const std::int32_t types[] = {0, kTypeInteger, kTypeVarchar, kTypeRowId};
    std::int32_t integer = 5;
    const char* textValue = "x";
    for (int b = 0; b < 2; ++b) {
      // Drawn without regard to the statement, so a parameter often has another type than the
      // column it meets.
      const std::int32_t type = types[random() % 4];
      // Each type but VARCHAR points at the same integer 5. The pointers refer to locals of this
      // pass, which last until the statement has run.
      binds.set(b, type, type == kTypeVarchar ? const_cast<char*>(textValue) : static_cast<void*>(&integer), 0);
    }
    if (db.compileAndRun(*tree, binds)) {
      ++compiled;
    } else {
      ++refused;
      EXPECT_STRNE(db.session.errorText(), "") << text;
    }
  }
  // The mix reaches both sides.
  EXPECT_GT(compiled, count / 10);
  EXPECT_GT(refused, count / 10);
}
