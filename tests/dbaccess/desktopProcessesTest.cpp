// Two processes share one database file under the desktop mutex: each takes
// the mutex around a whole round of open, insert, commit and close, so the
// file is only ever open in one of them and no commit is lost.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "DriverFixture.h"
#include "dbaccess/engine/HDesktopLock.h"
#include "foundation/process/HChildProcess.h"
#include "foundation/process/HMutex.h"
#include "foundation/process/HProgram.h"
#include "tests/support/testEnvironment.h"

namespace {

constexpr const char* kPeerVariable = "DBACCESS_PEER_DATABASE";
constexpr int kRounds = 8;
constexpr int kChildTimeoutMs = 120000;

// One round of one process: the desktop mutex is recursive, so the
// driver's own locks inside the round pass.
void writeRounds(const char* path, int who) {
  quickDriverSettings();
  HTesselDesktop desktop;
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_TRUE(HDesktopLock::mutex().lock());
    {
      std::unique_ptr<HDatabase> database(desktop.open(nullptr, nullptr, path));
      ASSERT_NE(database, nullptr) << (desktop.errorText() ? desktop.errorText() : "");
      EXPECT_EQ(database->executeFormatted("INSERT INTO turn (who,round) VALUES (%d,%d)", who, round), 1);
      EXPECT_EQ(database->commit(), 1);
    }
    HDesktopLock::mutex().unlock();
    HProgram::sleep(5);
  }
}

}  // namespace

// The second process's side: runs only inside the process the test starts.
TEST(DesktopPeer, Writer) {
  const char* path = std::getenv(kPeerVariable);
  if (!path || !*path) GTEST_SKIP() << "started by DesktopProcesses.TakeTurnsOnOneFile";
  writeRounds(path, 2);
}

TEST(DesktopProcesses, TakeTurnsOnOneFile) {
  quickDriverSettings();
  TempFolder folder;
  const std::string path = folder.file("shared.mvd");
  {
    HTesselDesktop desktop;
    std::unique_ptr<HDatabase> database(desktop.open(nullptr, nullptr, path.c_str()));
    ASSERT_NE(database, nullptr);
    ASSERT_EQ(database->executeFormatted("%s", "CREATE TABLE turn (who INTEGER NOT NULL,round INTEGER NOT NULL)"), 1);
  }
  setTestEnvironment(kPeerVariable, path.c_str());
  const HString program = HProgram::modulePath();
  HChildProcess peer(program.text(), "--gtest_brief=1 --gtest_filter=DesktopPeer.Writer");
  setTestEnvironment(kPeerVariable, nullptr);
  ASSERT_TRUE(peer.isStarted());
  writeRounds(path.c_str(), 1);
  ASSERT_TRUE(HProgram::wait(&peer, kChildTimeoutMs));

  HTesselDesktop desktop;
  std::unique_ptr<HDatabase> database(desktop.open("READONLY", nullptr, path.c_str()));
  ASSERT_NE(database, nullptr);
  for (int who = 1; who <= 2; ++who)
    for (int round = 0; round < kRounds; ++round) {
      std::int32_t count = 0;
      ASSERT_EQ(database->countRows(&count, "FROM turn WHERE who = %d AND round = %d", who, round), 1);
      EXPECT_EQ(count, 1) << who << " " << round;
    }
  std::int32_t total = 0;
  database->countRows(&total, "%s", "FROM turn");
  EXPECT_EQ(total, 2 * kRounds);
}
