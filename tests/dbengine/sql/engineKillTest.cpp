#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "dbengine/sql/HEngineDatabase.h"
#include "dbengine/sql/HEngineOptions.h"
#include "foundation/process/HChildProcess.h"
#include "foundation/process/HProgram.h"
#include "tests/dbengine/sql/EngineDatabaseFixture.h"
#include "tests/support/testEnvironment.h"

// A writer process commits transactions of a fixed number of rows into a
// database file and is killed at a random moment, again and again. After
// every kill the file opens, crash recovery takes back the transaction that
// was open, and every transaction the writer saw committed is there whole.
//
// DBENGINE_KILL_ROUNDS (default 4) sets the number of kills.

namespace {

constexpr const char* kWriterVariable = "DBENGINE_KILL_WRITER";
constexpr int kRowsPerTransaction = 7;

HEngineOptions quickOptions() {
  HEngineOptions options;
  options.pageFile.growthPauseMilliseconds = 0;
  options.pageFile.commitPauseMilliseconds = 0;
  return options;
}

int killRounds() {
  const char* knob = std::getenv("DBENGINE_KILL_ROUNDS");
  const int rounds = knob ? std::atoi(knob) : 4;
  return rounds > 0 ? rounds : 4;
}

// The first column of every row of T: transaction number * 100 + row.
std::multiset<std::int32_t> values(HEngineDatabase& engine) {
  HRelationManager& db = *engine.relationManager();
  std::multiset<std::int32_t> out;
  HRelationIterator it;
  const int w = db.storage.wordsPerPage;
  for (int ok = firstRow(db.storage, db.relationOf(findTableRow(db, "T")), it); ok != 0 && it.atEnd(w) == 0;
       ok = nextRow(db.storage, it)) {
    std::int32_t v = 0;
    recordInteger(db.storage, it.current(), 1, v);
    out.insert(v);
  }
  return out;
}

}  // namespace

// The writer's side: runs only inside the process the loop starts.
TEST(EngineKill, Writer) {
  const char* path = std::getenv(kWriterVariable);
  if (!path || !*path) GTEST_SKIP() << "started by EngineKill.CommittedWorkSurvives";
  const HEngineOptions options = quickOptions();
  HEngineDatabase engine(path, options);
  ASSERT_TRUE(engine.isOpen()) << engine.errorText();
  HSessionRecord* session = engine.beginSession();
  ASSERT_NE(session, nullptr);
  const std::string progress = std::string(path) + ".committed";
  std::int32_t transaction = static_cast<std::int32_t>(values(engine).size() / kRowsPerTransaction);
  for (;;) {
    for (std::int32_t r = 0; r < kRowsPerTransaction; ++r) {
      const std::string insert = "insert into t (c1) values (" + std::to_string(transaction * 100 + r) + ")";
      ASSERT_EQ(engine.execute(session, insert.c_str(), nullptr), 1) << engine.errorText();
    }
    ASSERT_EQ(engine.execute(session, "commit", nullptr), 1) << engine.errorText();
    // Told only after the commit returned: what the file must hold.
    std::ofstream(progress, std::ios::trunc) << transaction + 1 << std::endl;
    ++transaction;
  }
}

TEST(EngineKill, CommittedWorkSurvives) {
  EngineDatabase e;
  ASSERT_TRUE(e.run("create table t (c1 integer not null)"));
  ASSERT_TRUE(e.run("alter table t add constraint t_pk primary key (c1)"));
  e.close();
  const HString program = HProgram::modulePath();
  setTestEnvironment(kWriterVariable, e.path.c_str());
  std::mt19937 random(20261219);
  const int rounds = killRounds();
  int lastSeen = 0;
  for (int round = 0; round < rounds; ++round) {
    HChildProcess writer(program.text(), "--gtest_brief=1 --gtest_filter=EngineKill.Writer");
    ASSERT_TRUE(writer.isStarted());
    HProgram::sleep(std::uniform_int_distribution<int>(150, 600)(random));
    ASSERT_TRUE(writer.terminate());
    HProgram::sleep(50);
    int committed = 0;
    std::ifstream(e.path + ".committed") >> committed;
    const HEngineOptions options = quickOptions();
    HEngineDatabase engine(e.path.c_str(), options);
    ASSERT_TRUE(engine.isOpen()) << "round " << round << ": " << engine.errorText();
    const std::multiset<std::int32_t> rows = values(engine);
    // Whole transactions only, numbered from 0 without a gap.
    ASSERT_EQ(rows.size() % kRowsPerTransaction, 0u) << "round " << round;
    const int transactions = static_cast<int>(rows.size() / kRowsPerTransaction);
    for (int t = 0; t < transactions; ++t)
      for (int r = 0; r < kRowsPerTransaction; ++r) ASSERT_EQ(rows.count(t * 100 + r), 1u) << t << " " << r;
    EXPECT_GE(transactions, committed) << "round " << round;
    lastSeen = transactions;
  }
  setTestEnvironment(kWriterVariable, nullptr);
  std::remove((e.path + ".committed").c_str());
  std::printf("kill rounds: %d, transactions committed: %d\n", rounds, lastSeen);
}
