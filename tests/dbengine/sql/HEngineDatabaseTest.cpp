/*
 * Drives the database engine through its public calls: opening, sessions, statements, describe and
 * queries. Most tests build an EngineDatabase fixture, run SQL on its session, then read the
 * message text and error code the engine holds after the call. Where two users must meet, a second
 * session comes from beginSession and has to be ended before the fixture goes. Reopening the
 * fixture shows what really reached the file. Tests that switch the current language put the
 * previous one back at their end, because that setting lives outside the engine object.
 */
#include "dbengine/sql/HEngineDatabase.h"
#include "dbengine/storage/engineErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/sql/HEngineOptions.h"
#include "dbengine/sql/HEngineSettings.h"
#include "foundation/text/HLanguage.h"
#include "tests/dbengine/sql/EngineDatabaseFixture.h"

// Construction itself does not report the failure: the object exists, isOpen is false, and the
// calls answer with their failure value, null for a session and 0 for the others.
TEST(HEngineDatabase, AFileThatDoesNotOpenFailsEveryCall) {
  TempFolder folder;
  HEngineOptions options;
  HEngineDatabase engine(folder.file("missing.mvd").c_str(), options);
  EXPECT_FALSE(engine.isOpen());
  // Kept as a copy, so the comparison after the failing calls shows that none of them added to or
  // replaced the text of the failed open.
  const std::string reason = engine.errorText();
  EXPECT_NE(reason.find("Unable to start relation manager\n"), std::string::npos) << reason;
  EXPECT_EQ(engine.beginSession(), nullptr);
  EXPECT_EQ(engine.execute(nullptr, "create table t (a integer)", nullptr), 0);
  EXPECT_EQ(engine.maxDataSize(kTypeVarchar), 0);
  EXPECT_EQ(engine.errorText(), reason);
  // This passes simply by returning, since a caller whose beginSession gave null may still hand
  // that null back.
  engine.endSession(nullptr);
}

TEST(HEngineDatabase, SettingsAndOptionsDefaults) {
  // The engine settings and the page file options carry separate cache sizes, 1024 and 10 slots,
  // and opposite defaults for lock tracking, so a value from one says nothing about the other.
  const HEngineSettings& settings = defaultEngineSettings();
  EXPECT_EQ(settings.cacheSlots, 1024u);
  EXPECT_EQ(settings.pageSizeExponent, 10);
  EXPECT_EQ(settings.lockTracking, 0u);
  const HEngineOptions options;
  // With 0, work left uncommitted when a session ends is lost; EndingASessionCommitsOnlyWhenAsked
  // shows both values.
  EXPECT_EQ(options.commitOnClose, 0);
  EXPECT_EQ(options.pageFile.cacheSlots, 10);
  EXPECT_EQ(options.pageFile.growthPages, 128);
  EXPECT_EQ(options.pageFile.readOnly, 0);
  EXPECT_EQ(options.pageFile.lockTracking, 1);
}

TEST(HEngineDatabase, ExecuteReportsEachCallAlone) {
  EngineDatabase e;
  EXPECT_EQ(e.engine->maxDataSize(kTypeVarchar), 254);
  EXPECT_EQ(e.engine->maxDataSize(kTypeInteger), 4);
  EXPECT_EQ(e.engine->maxDataSize(kTypeRaw), 250);
  // REAL gives 0, which is also what a closed engine gives for VARCHAR, so 0 alone does not tell
  // the two situations apart.
  EXPECT_EQ(e.engine->maxDataSize(kTypeReal), 0);
  struct Case {
    const char* statement;
    bool ok;
    const char* message;
    std::int32_t code;
  };
  // The rows run in this order on one session. Savepoint s1 has to survive the failed rollback to
  // S9, and the empty message after that failure shows that an earlier text and code do not linger
  // into the next call.
  const Case cases[] = {
      {"create table t (a integer)", true, "Table created\n", kErrorNone},
      {"select a from t", false, "Invalid parsing result", kErrorFailed},
      {"drop table t", false, "Unable to parse command", kErrorFailed},
      {"savepoint s1", true, "", kErrorNone},
      {"rollback to S9", false, "Savepoint S9 not found\n", kErrorValueRefused},
      {"rollback to s1", true, "", kErrorNone},
      {"commit", true, "", kErrorNone},
      {"rollback", true, "", kErrorNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(e.run(c.statement), c.ok) << c.statement;
    EXPECT_EQ(e.said(), c.message) << c.statement;
    EXPECT_EQ(e.code(), c.code) << c.statement;
  }
  HLanguage* previous = currentLanguage();
  // The engine is already open when the language changes, so the text must be looked up when the
  // message is made. The name written as nope comes back as NOPE because names are folded to upper
  // case.
  setCurrentLanguage(findLanguage("RUSSIAN"));
  EXPECT_FALSE(e.run("rollback to nope"));
  EXPECT_EQ(e.said(), "Точка NOPE не найдена\n");
  setCurrentLanguage(previous);
}

TEST(HEngineDatabase, SavepointsKeepTheWorkBeforeThem) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (c1 integer)"));
  ASSERT_TRUE(e.insertIntegers("T", {1}));
  // Row 1 lies before the savepoint and row 2 after it, so the rollback takes back only row 2. The
  // savepoint is set as a and found as A.
  ASSERT_TRUE(e.run("savepoint a"));
  ASSERT_TRUE(e.insertIntegers("T", {2}));
  ASSERT_TRUE(e.run("rollback to A"));
  ASSERT_TRUE(e.run("commit"));
  // Counting after a reopen reads what the commit put into the file rather than state held in
  // memory. The table is looked up anew because the old engine is gone.
  e.reopen();
  EXPECT_EQ(e.countRows(e.db().relationOf(e.table("T"))), 1);
}

TEST(HEngineDatabase, EndingASessionCommitsOnlyWhenAsked) {
  for (const std::int32_t commitOnClose : {0, 1}) {
    EngineDatabase e;
    // Changed on a fixture that is already built, and it has to count by the time reopen ends the
    // session with its insert still uncommitted.
    e.options.commitOnClose = commitOnClose;
    ASSERT_TRUE(e.run("create table t (c1 integer)"));
    ASSERT_TRUE(e.insertIntegers("T", {1}));
    e.reopen();
    // The option doubles as the expected row count: 0 drops the single row, 1 keeps it.
    EXPECT_EQ(e.countRows(e.db().relationOf(e.table("T"))), commitOnClose) << commitOnClose;
  }
}

TEST(HEngineDatabase, SessionSlotsRunOutAtTheStampsWidth) {
  EngineDatabase e;
  // The root session and the fixture's take two of the 256 slots.
  std::vector<HSessionRecord*> sessions;
  // With two slots taken, 254 more fill all 256, so the next call must return null and leave a
  // message.
  for (int i = 0; i < 254; ++i) {
    HSessionRecord* s = e.engine->beginSession();
    ASSERT_NE(s, nullptr) << i;
    sessions.push_back(s);
  }
  EXPECT_EQ(e.engine->beginSession(), nullptr);
  EXPECT_EQ(e.code(), kErrorFailed);
  EXPECT_EQ(e.said(), "Too many sessions\n");
  // Ending one session gives its slot back. The pointer leaves the vector at once, otherwise the
  // loop at the end would end the same session twice.
  e.engine->endSession(sessions.back());
  sessions.pop_back();
  HSessionRecord* again = e.engine->beginSession();
  EXPECT_NE(again, nullptr);
  sessions.push_back(again);
  // The vector holds plain pointers and ends nothing by itself, so the sessions are ended here
  // while the engine still exists.
  for (HSessionRecord* s : sessions) e.engine->endSession(s);
}

// Two sessions: one's uncommitted rows are the other's to wait for.
TEST(HEngineDatabase, SessionsSeeOnlyCommittedRows) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (c1 integer not null)"));
  // Without the key a second 1 would be just another row, and the insert further down would have
  // nothing to wait for.
  ASSERT_TRUE(e.run("alter table t add constraint t_pk primary key (c1)"));
  HSessionRecord* other = e.engine->beginSession();
  ASSERT_NE(other, nullptr);
  // The fixture's session inserts and does not commit, which leaves the row open for the rest of
  // the test.
  ASSERT_TRUE(e.insertIntegers("T", {1}));
  std::uint32_t element = 0;
  ASSERT_EQ(getRow(e.db().storage, e.db().relationOf(e.table("T")), 0, element), 1);
  std::uint32_t stamp = 0;
  // Word 0 of the row's record is its stamp. The same stamp is then judged for two session slots:
  // invisible for the other session, visible for the one that wrote it.
  ASSERT_EQ(recordWord(e.db().storage, element, 0, stamp), 1);
  EXPECT_EQ(rowVisibility(stamp, true, other->slot, false), HRowVisibility::kInvisible);
  EXPECT_EQ(rowVisibility(stamp, true, e.session->slot, false), HRowVisibility::kVisible);
  // The other session's equal key waits on the open one.
  const std::int32_t one = 1;
  const HTypedValue value{kTypeInteger, &one};
  std::int32_t row = -1;
  // Clears the earlier texts, because the insert below is called directly and not through execute,
  // and the word searched for must come from it.
  e.engine->clearMessages();
  // The answer is a lock error and not a key violation: whether 1 is a duplicate stays undecided
  // until the first session commits or rolls back.
  EXPECT_EQ(insertTableRow(e.db(), e.table("T"), &value, 1, *other, row), 0);
  EXPECT_EQ(e.db().errorCode, kErrorLocked);
  EXPECT_NE(std::string(e.said()).find("locked"), std::string::npos) << e.said();
  EXPECT_EQ(e.engine->execute(other, "rollback", nullptr), 1);
  e.engine->endSession(other);
}

// What one session defines, the next statement of another obeys, though
// that one looked the names up before; a refused definition leaves nothing
// behind for either.
TEST(HEngineDatabase, DefinitionsAreSeenByTheOtherSession) {
  EngineDatabase e;
  HSessionRecord* other = e.engine->beginSession();
  ASSERT_NE(other, nullptr);
  // Messages and codes belong to the engine and not to the session, so e.said() and e.code() also
  // report on statements run here.
  auto otherRuns = [&](const char* text) { return e.engine->execute(other, text, nullptr) == 1; };
  // The same text is sent again after the table exists. A remembered failure to find p would make
  // that second run fail too.
  EXPECT_FALSE(otherRuns("insert into p (k) values (1)"));
  ASSERT_TRUE(e.run("create table p (k integer not null)"));
  ASSERT_TRUE(otherRuns("insert into p (k) values (1)")) << e.said();
  // An uncommitted insert can make a later alter table fail with a lock error, as the foreign key
  // case in RussianMessages shows, so the work is committed before each constraint.
  ASSERT_TRUE(otherRuns("commit"));
  ASSERT_TRUE(e.run("alter table p add constraint p_pk primary key (k)")) << e.said();
  // Identical text for the third time: k = 1 is already committed, so the new key now refuses what
  // was accepted before.
  EXPECT_FALSE(otherRuns("insert into p (k) values (1)"));
  EXPECT_EQ(e.code(), kErrorUniqueKeyViolated);

  ASSERT_TRUE(e.run("create table c (k integer not null, p integer)"));
  ASSERT_TRUE(otherRuns("insert into c (k, p) values (1, 2)"));
  ASSERT_TRUE(otherRuns("commit"));
  // Over rows whose keys repeat the key is refused, and no trace of its
  // index is kept.
  ASSERT_TRUE(e.run("insert into c (k, p) values (1, 1)"));
  ASSERT_TRUE(e.run("commit"));
  EXPECT_FALSE(e.run("alter table c add constraint c_pk primary key (k)"));
  EXPECT_EQ(e.code(), kErrorUniqueKeyViolated);
  // This is a third row with k = 1. A leftover of the refused key would reject it; the rollback
  // then removes it again.
  ASSERT_TRUE(otherRuns("insert into c (k, p) values (1, null)")) << e.said();
  ASSERT_TRUE(otherRuns("rollback"));
  // The row (1, 2) has to go first, since table p holds only the key 1 and the foreign key would
  // find no parent for 2. The row (1, 1) stays.
  ASSERT_TRUE(e.run("delete from c where p = 2"));
  ASSERT_TRUE(e.run("commit"));
  ASSERT_TRUE(e.run("alter table c add constraint c_p foreign key (p) references p (k)")) << e.said();
  // No parent 9 exists, so the other session is refused, while the parent 1 lets the next insert
  // through.
  EXPECT_FALSE(otherRuns("insert into c (k, p) values (3, 9)"));
  EXPECT_EQ(e.code(), kErrorReferenceViolated);
  ASSERT_TRUE(otherRuns("insert into c (k, p) values (3, 1)")) << e.said();
  ASSERT_TRUE(otherRuns("commit"));
  EXPECT_EQ(e.select("select k, p from c order by k", 2), (std::vector<std::string>{"1|1", "3|1"}));
  e.engine->endSession(other);
}

TEST(HEngineDatabase, DescribeNamesTheOutputColumns) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (a integer not null, b varchar)"));
  HDescribeEntry entries[3];
  // Goes in as the number of entries available and comes back as the number of output columns.
  int count = 3;
  // An alias keeps the case it was written in, a plain column gives its stored upper case name,
  // and count(*) is named COUNT with type INTEGER.
  ASSERT_EQ(e.engine->describe("select b x, a, count(*) from t group by b, a", entries, count, nullptr), 1) << e.said();
  EXPECT_EQ(count, 3);
  EXPECT_EQ(entries[0].type, kTypeVarchar);
  EXPECT_STREQ(entries[0].name, "x");
  EXPECT_EQ(entries[1].type, kTypeInteger);
  EXPECT_STREQ(entries[1].name, "A");
  EXPECT_EQ(entries[2].type, kTypeInteger);
  EXPECT_STREQ(entries[2].name, "COUNT");
  // The names are arrays handed over to the caller, who frees them with delete[].
  for (HDescribeEntry& entry : entries) delete[] entry.name;
  // One entry short: refused, nothing written.
  HDescribeEntry few[1];
  count = 1;
  EXPECT_EQ(e.engine->describe("select a, b from t", few, count, nullptr), 0);
  EXPECT_EQ(e.said(), "Unsufficient describe buffer\n");
  EXPECT_EQ(e.code(), kErrorFailed);
  EXPECT_EQ(few[0].name, nullptr);
  // The count stays at the 1 passed in and does not become the 2 that are needed, so a caller
  // cannot size a second attempt from it.
  EXPECT_EQ(count, 1);
}

// A statement run again reads the texts a fresh parse gives (names as
// written, not as an earlier run normalised them), and sees the catalog as
// it is now.
TEST(HEngineDatabase, AStatementRunAgainBehavesAsTheFirstTime) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (a integer not null, b varchar)"));
  ASSERT_TRUE(e.run("insert into t (a, b) values (1, 'one')"));
  // The mixed case alias is what reveals a changed parse: had the first run folded the name in
  // place, the second would report XY.
  const char* const query = "select b Xy, a from t where a = 1";
  for (int run = 0; run < 3; ++run) {
    HDescribeEntry entries[2];
    int count = 2;
    ASSERT_EQ(e.engine->describe(query, entries, count, nullptr), 1) << e.said();
    EXPECT_STREQ(entries[0].name, "Xy") << "run " << run;
    EXPECT_STREQ(entries[1].name, "A");
    for (HDescribeEntry& entry : entries) delete[] entry.name;
    // A select between the describes also runs the same text, so both uses are repeated in turn.
    EXPECT_EQ(e.select(query, 2), (std::vector<std::string>{"one|1"}));
  }
  // A failed statement is repeated as well, and must fail with the same message rather than with
  // one spoiled by the first attempt.
  for (int run = 0; run < 2; ++run) {
    EXPECT_FALSE(e.run("insert into u (k) values (1)"));
    EXPECT_EQ(e.said(), "Unable to find table U\n") << "run " << run;
  }
  ASSERT_TRUE(e.run("create table u (k integer)"));
  // The text refused twice succeeds once the table exists, so the failure was not remembered.
  EXPECT_TRUE(e.run("insert into u (k) values (1)")) << e.said();
  EXPECT_EQ(e.select("select k from u", 1), (std::vector<std::string>{"1"}));
}

// A statement that fails midway takes back its own changes only: the
// savepoint set before it stays.
TEST(HEngineDatabase, AFailedStatementKeepsTheUsersSavepoint) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (a integer not null)"));
  ASSERT_TRUE(e.run("alter table t add constraint t_pk primary key (a)"));
  ASSERT_TRUE(e.run("insert into t (a) values (1)"));
  ASSERT_TRUE(e.run("insert into t (a) values (2)"));
  // Rows 1 and 2 lie before the savepoint and row 5 after it, so the rows left over tell how far
  // each rollback went.
  ASSERT_TRUE(e.run("savepoint s"));
  ASSERT_TRUE(e.run("insert into t (a) values (5)"));
  // The second row's new key meets the first's.
  EXPECT_FALSE(e.run("update t set a = 7 where a in (1, 2)"));
  EXPECT_EQ(e.code(), kErrorUniqueKeyViolated);
  // The 1 is back although it had already become 7 when row 2 failed, and the 5 of the earlier
  // statement is untouched.
  EXPECT_EQ(e.select("select a from t order by a", 1), (std::vector<std::string>{"1", "2", "5"}));
  // Had the failed update used up or moved the savepoint, this would fail or leave the 5 in place.
  ASSERT_TRUE(e.run("rollback to s")) << e.said();
  EXPECT_EQ(e.select("select a from t order by a", 1), (std::vector<std::string>{"1", "2"}));
}

// The Russian texts of the front end, the definitions and the data
// statements, as the current language picks them.
TEST(HEngineDatabase, RussianMessages) {
  HLanguage* previous = currentLanguage();
  // Set before any engine is built, so that the message of the failing open is in Russian too.
  setCurrentLanguage(findLanguage("RUSSIAN"));
  {
    TempFolder folder;
    HEngineOptions options;
    HEngineDatabase missing(folder.file("missing.mvd").c_str(), options);
    EXPECT_NE(std::string(missing.errorText()).find("Невозможно запустить управление данными\n"), std::string::npos);
  }
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table p (k integer not null)"));
  ASSERT_TRUE(e.run("alter table p add constraint p_pk primary key (k)"));
  EXPECT_EQ(e.said(), "Ограничение P_PK создано\n");
  ASSERT_TRUE(e.run("create table c (k integer not null, v varchar)"));
  // Stays uncommitted through the whole case table. That is why the foreign key over k first meets
  // the lock message, and only after the commit the missing reference value.
  ASSERT_TRUE(e.run("insert into c (k, v) values (5, 'long text')"));
  struct Case {
    const char* statement;
    const char* message;
  };
  const Case cases[] = {
      {"create generator g", "Генератор создан\n"},
      {"create table r (rowid integer)", "Столбец не может иметь имя ROWID\n"},
      {"alter table c add index i (k, k)", "Столбец K дублируется\n"},
      {"alter table c add index i ()", "Неправильное количество столбцов 0\n"},
      {"alter table c add constraint f foreign key (v) references p (v)",
       "Невозможно найти соответствующий первичный или уникальный ключ\n"},
      {"alter table c add constraint f foreign key (k) references p (k)", "Таблица заблокирована транзакцией\n"},
      {"insert into c (k) values (1, 'x')", "Количество столбцов не соответствует количеству значений\n"},
      {"insert into c (k, v) values (null, 'x')", "Столбец K не может иметь NULL-значений\n"},
      {"rollback to nowhere", "Точка NOWHERE не найдена\n"},
  };
  for (const Case& c : cases) {
    // The result is not checked because the first case succeeds and the others are refused; the
    // message tells which happened.
    e.run(c.statement);
    EXPECT_EQ(e.said(), c.message) << c.statement;
  }
  ASSERT_TRUE(e.run("commit"));
  // Table p is empty, so the value 5 in c has no parent.
  EXPECT_FALSE(e.run("alter table c add constraint f foreign key (k) references p (k)"));
  EXPECT_EQ(e.said(), "Ссылочное значение не найдено\n");
  // Two output columns are asked of a query that gives one. The helper reports the failure as a
  // single row reading failed.
  EXPECT_EQ(e.select("select k from c", 2), std::vector<std::string>{"failed"});
  EXPECT_EQ(e.said(), "Размер буфера не соответствует курсору\n");
  HFetchBuffer buffer(1, e.session);
  char small[4];
  // An INTEGER slot for a VARCHAR column is already refused when the query starts, before any row
  // is fetched.
  buffer.set(0, kTypeInteger, small, 4);
  EXPECT_EQ(runQuery(*e.engine, &buffer, "select v from c", nullptr), 0);
  EXPECT_EQ(e.said(), "Тип данных в буфере не соответствует типу столбца\n");
  // With type 0 the slot no longer contradicts the column, so the query opens and the trouble
  // moves to the fetch: the nine characters of 'long text' do not fit into 4 bytes.
  buffer.slot(0)->type = 0;
  ASSERT_EQ(runQuery(*e.engine, &buffer, "select v from c", nullptr), 1);
  int end = 0;
  EXPECT_EQ(fetchRow(*e.engine, buffer, end), 0);
  // The cause comes first and the call that failed because of it second, each on a line of its
  // own.
  EXPECT_EQ(e.said(), "Строка слишком длинная\nНевозможно извлечь запись\n");
  // The query did open, so it is closed even though its fetch failed.
  closeQuery(*e.engine, buffer);
  HDescribeEntry entry;
  // No entries are offered for one output column, so describe must refuse.
  int count = 0;
  EXPECT_EQ(e.engine->describe("select k from c", &entry, count, nullptr), 0);
  EXPECT_EQ(e.said(), "Недостаточно памяти для описания\n");
  setCurrentLanguage(previous);
}

// A file marked as damaged beyond what recovery repairs stays closed, with
// every message of the road that failed.
TEST(HEngineDatabase, AFileRecoveryCanNotRepairDoesNotOpen) {
  EngineDatabase e;
  // The fixture gives up the file first, because the relation manager below opens the same path.
  e.close();
  {
    // The manager lives only in this block, so it has let go of the file before the engine opens
    // it.
    HStringBuilder messages;
    HRelationManager db(e.path.c_str(), e.options.pageFile, &messages);
    ASSERT_TRUE(db.isOpen());
    ASSERT_EQ(db.setState(2), 1);
    // The state has to be in the file itself, as the engine learns of it only by reading the file
    // on opening.
    ASSERT_EQ(db.storage.flush(), 1);
  }
  HEngineDatabase engine(e.path.c_str(), e.options);
  EXPECT_FALSE(engine.isOpen());
  EXPECT_STREQ(engine.errorText(), "Unable to recover database from crash\nUnable to change into operational mode\n");
  EXPECT_EQ(engine.beginSession(), nullptr);
}
