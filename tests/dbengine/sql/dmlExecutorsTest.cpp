/*
 * Runs INSERT, UPDATE, DELETE and queries through an engine session and checks the message, the
 * error code, the row the session names and the table's contents. Statements go through e.run, and
 * e.said and e.code then tell how the latest one ended, so they are read before the next statement
 * replaces them. e.select gives each row as its column texts joined by '|', or the single entry
 * "failed" when the query fails. It works for whichever session e.session points to, which the
 * two-session tests use to look at one table from both sides. The last tests cover locks held
 * across sessions and index lookups after keys have changed.
 */
#include "dbengine/sql/statements/dmlExecutors.h"
#include "dbengine/storage/engineErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/HLanguage.h"
#include "tests/dbengine/sql/EngineDatabaseFixture.h"

using Rows = std::vector<std::string>;

TEST(executeInsert, StoresOneRowAndNamesIt) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (a integer not null, b varchar, c real)"));
  // The column list is in another order than the table's, so values have to be matched by name:
  // 'x''y' goes to b, 7 to a. The doubled quote stands for one quote in the stored text.
  ASSERT_TRUE(e.run("insert into t (b, a, c) values ('x''y', 7, 2.5)")) << e.said();
  EXPECT_EQ(e.said(), "1 row inserted\n");
  EXPECT_EQ(e.session->rowId.element, e.table("T"));
  // Row numbers start at 0 in a new table, so the next INSERT names row 1.
  EXPECT_EQ(e.session->rowId.rowNumber, 0);
  // Nulls are written out because a column left out of the list is refused, as the next test
  // shows.
  ASSERT_TRUE(e.run("insert into t (a, b, c) values (8, null, null)"));
  EXPECT_EQ(e.session->rowId.rowNumber, 1);
  EXPECT_EQ(e.select("select a, b, c from t order by a", 3), (Rows{"7|x'y|2.5", "8|null|null"}));
  // A statement that is no INSERT leaves no row named.
  ASSERT_TRUE(e.run("commit"));
  EXPECT_TRUE(e.session->rowId.isEmpty());
}

TEST(dmlExecutors, FailuresKeepTheTableAsItWas) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (a integer not null, b varchar)"));
  ASSERT_TRUE(e.run("alter table t add constraint t_pk primary key (a)"));
  ASSERT_TRUE(e.run("create table u (k integer not null, a integer)"));
  // The single row of u points at t's row 1. That makes deleting row 1 fail, while row 2 is
  // unreferenced and serves the unique key case.
  ASSERT_TRUE(e.run("alter table u add constraint u_fk foreign key (a) references t (a)"));
  ASSERT_TRUE(e.run("insert into t (a, b) values (1, 'one')"));
  ASSERT_TRUE(e.run("insert into t (a, b) values (2, 'two')"));
  ASSERT_TRUE(e.run("insert into u (k, a) values (1, 1)"));
  ASSERT_TRUE(e.run("commit"));
  struct Case {
    const char* statement;
    const char* message;
    std::int32_t code;
  };
  // The INSERT checks come in a fixed order, which decides the message. One column with two values
  // fails on the mismatch, not on the missing column b. Empty lists match as 0 and 0, so the
  // column count is what fails, and so it is for three columns with three values on a table of
  // two. Only a list with matching, possible counts gets as far as the default-columns message.
  // Names are compared in upper case, so a and A are duplicates.
  const Case cases[] = {
      {"insert into t (a) values (3, 'x')", "Number of columns is not the same as of values\n", kErrorFailed},
      {"insert into t () values ()", "Invalid number of columns 0\n", kErrorFailed},
      {"insert into t (a, b, c) values (3, 'x', 1)", "Invalid number of columns 3\n", kErrorFailed},
      {"insert into t (a) values (3)", "default-columns are unsupported now\n", kErrorFailed},
      {"insert into t (a, A) values (3, 4)", "Column A is duplicated\n", kErrorFailed},
      {"insert into t (a, zz) values (3, 4)", "Column ZZ is not found\n", kErrorFailed},
      {"insert into t (a, b) values (null, 'x')", "Column A can not have NULL values\n", kErrorValueRefused},
      {"insert into t (a, b) values (1, 'again')", "Unique key T_PK violated\n", kErrorUniqueKeyViolated},
      {"insert into nope (a) values (1)", "Unable to find table NOPE\n", kErrorFailed},
      {"insert into u (k, a) values (2, 9)", "Referencial value is not found\n", kErrorReferenceViolated},
      {"update t set a = 1 where a = 2", "Unique key T_PK violated\n", kErrorUniqueKeyViolated},
      {"update t set a = null", "Column A can not have NULL values\n", kErrorValueRefused},
      {"update t set zz = 1", "Column ZZ is not found in table T\n", kErrorFailed},
      {"delete from t where a = 1", "Integrity constraint violated\n", kErrorReferenceViolated},
      {"delete from t where", "Unable to parse command", kErrorFailed},
      // The engine's own tables are changed by the engine only.
      {"insert into db$generators (generator_name, cur_value) values ('G', 1)",
       "Table DB$GENERATORS is a system table and can't be changed\n", kErrorFailed},
      {"update db$tables set is_system = 0", "Table DB$TABLES is a system table and can't be changed\n", kErrorFailed},
      {"delete from db$sessions", "Table DB$SESSIONS is a system table and can't be changed\n", kErrorFailed},
  };
  // Read once and compared after each statement, so a partial change shows up at the case that
  // caused it.
  const Rows before = e.select("select a, b from t order by a", 2);
  for (const Case& c : cases) {
    EXPECT_FALSE(e.run(c.statement)) << c.statement;
    // The message and code are read before the select below, which runs a query of its own in the
    // same session.
    EXPECT_EQ(e.said(), c.message) << c.statement;
    EXPECT_EQ(e.code(), c.code) << c.statement;
    EXPECT_EQ(e.select("select a, b from t order by a", 2), before) << c.statement;
  }
  // The language is set for the whole process, not for a session, so it has to be put back for
  // later tests. The checks up to that point use EXPECT: a failing ASSERT would leave the function
  // and skip the restore.
  HLanguage* previous = currentLanguage();
  setCurrentLanguage(findLanguage("RUSSIAN"));
  EXPECT_FALSE(e.run("insert into t (a) values (3)"));
  EXPECT_EQ(e.said(), "В данной версии умолчание столбцов не поддерживаются\n");
  EXPECT_TRUE(e.run("insert into t (a, b) values (3, 'x')"));
  EXPECT_EQ(e.said(), "1 строка вставлена\n");
  EXPECT_TRUE(e.run("update t set b = 'y' where a = 3"));
  EXPECT_EQ(e.said(), "1 строк обновлено\n");
  EXPECT_TRUE(e.run("delete from t where a = 3"));
  EXPECT_EQ(e.said(), "1 строк удалено\n");
  setCurrentLanguage(previous);
}

TEST(dmlExecutors, UpdateAndDeleteCountTheirRows) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (a integer not null, b varchar)"));
  // Rows 1 and 3 get 'odd' and rows 0, 2 and 4 get 'even', so the UPDATE below meets two rows.
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(
        e.run(("insert into t (a, b) values (" + std::to_string(i) + ", '" + (i % 2 ? "odd" : "even") + "')").c_str()));
  ASSERT_TRUE(e.run("update t set b = 'seen' where b = 'odd'")) << e.said();
  EXPECT_EQ(e.said(), "2 rows updated\n");
  // Only a single changed row is named.
  EXPECT_TRUE(e.session->rowId.isEmpty());
  ASSERT_TRUE(e.run("update t set b = 'first' where a = 0"));
  // The noun stays plural even for one row, unlike in the INSERT message.
  EXPECT_EQ(e.said(), "1 rows updated\n");
  EXPECT_EQ(e.session->rowId.element, e.table("T"));
  // The count is of rows, not of list entries: 'seen' matches rows 1 and 3, 'none' matches
  // nothing.
  ASSERT_TRUE(e.run("delete from t where b in ('seen', 'none')"));
  EXPECT_EQ(e.said(), "2 rows deleted\n");
  // Meeting no row is a success with a count of 0, not an error.
  ASSERT_TRUE(e.run("delete from t where a = 99"));
  EXPECT_EQ(e.said(), "0 rows deleted\n");
  EXPECT_EQ(e.select("select a, b from t order by a", 2), (Rows{"0|first", "2|even", "4|even"}));
  // Nothing was committed, so the rollback takes back the inserts as well. The table itself stays:
  // the select returns no rows instead of "failed".
  ASSERT_TRUE(e.run("rollback"));
  EXPECT_EQ(e.select("select a from t", 1), Rows{});
}

TEST(runQuery, ChecksTheFetchBuffer) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (a integer not null, b varchar)"));
  ASSERT_TRUE(e.run("insert into t (a, b) values (1, 'x')"));
  // The second argument is the number of buffer slots. It must equal the number of select items,
  // here 1 against 2.
  EXPECT_EQ(e.select("select a from t", 2), Rows{"failed"});
  EXPECT_EQ(e.said(), "Buffer size is not the same as cursor\n");
  EXPECT_EQ(e.code(), kErrorFailed);
  std::int32_t number = 0;
  HFetchBuffer typed(2, e.session);
  char text[8];
  typed.set(0, kTypeInteger, &number, 4);
  // A slot with a type set demands that type, and b is VARCHAR, so the query is refused. Slot 0
  // matches its column.
  typed.set(1, kTypeInteger, text, 8);
  EXPECT_EQ(runQuery(*e.engine, &typed, "select a, b from t", nullptr), 0);
  EXPECT_EQ(e.said(), "Type of buffer is not the same of the table\n");
  // A refused query leaves no snapshot in the buffer, so the same buffer can be used again without
  // closeQuery.
  EXPECT_TRUE(typed.snapshot.isEmpty());
  // Type 0 leaves the choice to the query, which writes the column's real type into the slot.
  typed.slot(1)->type = 0;
  ASSERT_EQ(runQuery(*e.engine, &typed, "select a, b from t", nullptr), 1) << e.said();
  EXPECT_EQ(typed.slot(1)->type, kTypeVarchar);
  // The row count is known before the first fetch, because the query has already run to its end.
  EXPECT_EQ(typed.totalRows, 1);
  closeQuery(*e.engine, typed);
  EXPECT_EQ(e.select("select zz from t", 1), Rows{"failed"});
  EXPECT_NE(e.code(), kErrorNone);
}

// A query runs whole before its first row is handed out.
TEST(runQuery, ResultsStandApartFromLaterChanges) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (a integer not null)"));
  ASSERT_TRUE(e.run("insert into t (a) values (1)"));
  HFetchBuffer buffer(1, e.session);
  std::int32_t number = 0;
  // The buffer keeps the address of number, and fetchRow writes the value there. It starts at 0,
  // so the 1 found later can only come from the fetch.
  buffer.set(0, 0, &number, 4);
  ASSERT_EQ(runQuery(*e.engine, &buffer, "select a from t", nullptr), 1);
  ASSERT_TRUE(e.run("delete from t"));
  int end = 0;
  ASSERT_EQ(fetchRow(*e.engine, buffer, end), 1);
  EXPECT_EQ(end, 0);
  EXPECT_EQ(number, 1);
  closeQuery(*e.engine, buffer);
}

// Two connections of one file: a row one of them changed is the other's to
// wait for, and its uncommitted rows are the other's not to see.
TEST(dmlExecutors, RowsLockedByAnotherSession) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (a integer not null, b varchar)"));
  ASSERT_TRUE(e.run("insert into t (a, b) values (1, 'x')"));
  ASSERT_TRUE(e.run("insert into t (a, b) values (2, 'y')"));
  // Committing makes both rows visible to the second session and frees them for either one to
  // change.
  ASSERT_TRUE(e.run("commit"));
  HSessionRecord* other = e.engine->beginSession();
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(e.run("update t set b = 'mine' where a = 1"));
  ASSERT_TRUE(e.run("insert into t (a, b) values (3, 'new')"));
  // A locked row makes the statement fail at once with kErrorLocked; the call does not block until
  // the row is free.
  EXPECT_EQ(e.engine->execute(other, "update t set b = 'theirs' where a = 1", nullptr), 0);
  EXPECT_EQ(e.said(), "Row locked by another session\n");
  EXPECT_EQ(e.code(), kErrorLocked);
  EXPECT_EQ(e.engine->execute(other, "delete from t where a = 1", nullptr), 0);
  EXPECT_EQ(e.code(), kErrorLocked);
  // The other session still sees the committed rows only.
  HSessionRecord* mine = e.session;
  // e.select reads through e.session, so it is switched to the other session for one query and
  // then back.
  e.session = other;
  EXPECT_EQ(e.select("select a, b from t order by a", 2), (Rows{"1|x", "2|y"}));
  e.session = mine;
  EXPECT_EQ(e.select("select a, b from t order by a", 2), (Rows{"1|mine", "2|y", "3|new"}));
  ASSERT_TRUE(e.run("commit"));
  // The very statement refused above succeeds now, since the commit released the row.
  EXPECT_EQ(e.engine->execute(other, "update t set b = 'theirs' where a = 1", nullptr), 1) << e.said();
  EXPECT_EQ(e.engine->execute(other, "commit", nullptr), 1);
  e.engine->endSession(other);
  EXPECT_EQ(e.select("select b from t where a = 1", 1), Rows{"theirs"});
}

// A locking read that fails takes back only its own locks: the
// transaction and the savepoint set before it stay.
TEST(runQuery, AFailedLockingReadKeepsTheSavepointBeforeIt) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (a integer not null)"));
  ASSERT_TRUE(e.run("insert into t (a) values (1)"));
  ASSERT_TRUE(e.run("commit"));
  HSessionRecord* other = e.engine->beginSession();
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(e.engine->execute(other, "update t set a = 10 where a = 1", nullptr), 1);
  ASSERT_TRUE(e.run("create table u (b integer)"));
  // This row is uncommitted and older than the savepoint. If the failing read rolled back the
  // whole transaction, both the row and the savepoint would be gone.
  ASSERT_TRUE(e.run("insert into u (b) values (7)"));
  ASSERT_TRUE(e.run("savepoint s"));
  EXPECT_EQ(e.select("select a from t for update of a", 1), Rows{"failed"});
  EXPECT_EQ(e.code(), kErrorLocked);
  // Succeeds only if s still exists, and must keep the 7, which was inserted before s.
  EXPECT_TRUE(e.run("rollback to s")) << e.said();
  EXPECT_EQ(e.select("select b from u", 1), Rows{"7"});
  ASSERT_EQ(e.engine->execute(other, "rollback", nullptr), 1);
  e.engine->endSession(other);
}

// A SELECT ... FOR UPDATE that meets another session's row lets go of the
// rows it had locked.
TEST(runQuery, AFailedLockingReadReleasesItsLocks) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (a integer not null)"));
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(e.run(("insert into t (a) values (" + std::to_string(i) + ")").c_str()));
  ASSERT_TRUE(e.run("commit"));
  HSessionRecord* other = e.engine->beginSession();
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(e.engine->execute(other, "update t set a = 30 where a = 3", nullptr), 1);
  EXPECT_EQ(e.select("select a from t for update of a", 1), Rows{"failed"});
  EXPECT_EQ(e.code(), kErrorLocked);
  // Frees row 3 and undoes its change, so the locking read further down can take all three rows
  // and still finds 3, not 30.
  ASSERT_EQ(e.engine->execute(other, "rollback", nullptr), 1);
  // Rows 1 and 2 were locked and given back: the other session may change
  // them.
  EXPECT_EQ(e.engine->execute(other, "update t set a = 10 where a = 1", nullptr), 1) << e.said();
  // Gives row 1 back before this session locks it.
  EXPECT_EQ(e.engine->execute(other, "rollback", nullptr), 1);
  // A locking read that succeeds holds its rows until the transaction ends.
  EXPECT_EQ(e.select("select a from t order by a for update of a", 1), (Rows{"1", "2", "3"}));
  EXPECT_EQ(e.engine->execute(other, "update t set a = 10 where a = 1", nullptr), 0);
  EXPECT_EQ(e.code(), kErrorLocked);
  // This transaction changed no row, yet its commit is needed to end the read's locks.
  ASSERT_TRUE(e.run("commit"));
  EXPECT_EQ(e.engine->execute(other, "update t set a = 10 where a = 1", nullptr), 1);
  e.engine->endSession(other);
}

// Index lookups after the rows they met changed: updated keys, deleted rows
// whose row numbers come back with other keys, and rolled back changes are
// found by their new values, never by what an earlier search had read.
TEST(dmlExecutors, IndexLookupsFollowChangedRows) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (a integer not null, b varchar not null)"));
  ASSERT_TRUE(e.run("alter table t add constraint t_pk primary key (a)"));
  ASSERT_TRUE(e.run("alter table t add index t_b (b)"));
  for (int i = 0; i < 200; ++i)
    ASSERT_TRUE(
        e.run(("insert into t (a, b) values (" + std::to_string(i) + ", 'v" + std::to_string(i) + "')").c_str()));
  ASSERT_TRUE(e.run("commit"));
  // Searches 29 keys, 0 to 196 in steps of 7 and so 42 too, so that the index has been read before
  // its keys change.
  for (int i = 0; i < 200; i += 7)
    EXPECT_EQ(e.select(("select b from t where a = " + std::to_string(i)).c_str(), 1).size(), 1u);
  EXPECT_EQ(e.select("select a from t where b = 'v42'", 1), (Rows{"42"}));

  // Changes the key of both indexes in one statement. Old and new values are then looked up in
  // each.
  ASSERT_TRUE(e.run("update t set a = 1042, b = 'w42' where a = 42")) << e.said();
  EXPECT_EQ(e.select("select b from t where a = 42", 1), Rows{});
  EXPECT_EQ(e.select("select b from t where a = 1042", 1), (Rows{"w42"}));
  EXPECT_EQ(e.select("select a from t where b = 'v42'", 1), Rows{});
  EXPECT_EQ(e.select("select a from t where b = 'w42'", 1), (Rows{"1042"}));
  // Key 42 is free again after the update, while 1042 is taken by the moved row, so the second
  // INSERT must fail.
  ASSERT_TRUE(e.run("insert into t (a, b) values (42, 'again')")) << e.said();
  EXPECT_FALSE(e.run("insert into t (a, b) values (1042, 'twice')"));
  ASSERT_TRUE(e.run("commit"));

  // The deletion is committed first, so that the three new rows can take over the freed row
  // numbers under keys 500 to 502.
  ASSERT_TRUE(e.run("delete from t where a in (10, 11, 12)"));
  ASSERT_TRUE(e.run("commit"));
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(
        e.run(("insert into t (a, b) values (" + std::to_string(500 + i) + ", 'n" + std::to_string(i) + "')").c_str()));
  EXPECT_EQ(e.select("select b from t where a = 11", 1), Rows{});
  EXPECT_EQ(e.select("select b from t where a = 501", 1), (Rows{"n1"}));
  EXPECT_EQ(e.select("select a from t where b = 'n2'", 1), (Rows{"502"}));

  // Takes back only the three new rows; the deletion and the move to 1042 were committed.
  ASSERT_TRUE(e.run("rollback"));
  EXPECT_EQ(e.select("select b from t where a = 501", 1), Rows{});
  EXPECT_EQ(e.select("select a from t where b = 'n2'", 1), Rows{});
  // Would fail on t_pk if the rolled back row had left its key 501 behind.
  ASSERT_TRUE(e.run("insert into t (a, b) values (501, 'x')")) << e.said();
  EXPECT_EQ(e.select("select a, b from t where a = 1042", 2), (Rows{"1042|w42"}));
}
