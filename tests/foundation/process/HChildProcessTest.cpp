#include "foundation/process/HChildProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/process/HMutex.h"
#include "foundation/process/HProgram.h"
#include "foundation/process/HSyncEvent.h"

// The two-process tests start this test program again as a child that runs
// one of the disabled tests below; the argument after kRoleFlag says which
// mutex it works on.
namespace {
constexpr const char* kRoleFlag = "--morvanta-mutex-child=";
// Generous: the child is a whole test program, under Wine or the sanitizers.
constexpr int kChildMs = 120000;

std::string childMutexName() {
  for (const std::string& argument : testing::internal::GetArgvs()) {
    if (argument.rfind(kRoleFlag, 0) == 0) return argument.substr(std::string(kRoleFlag).size());
  }
  return std::string();
}

// The child's events: "held" once it owns the mutex, "release" to let go.
std::string heldName(const std::string& mutexName) { return mutexName + "-held"; }
std::string releaseName(const std::string& mutexName) { return mutexName + "-release"; }

std::string uniqueMutexName(const char* what) {
  static int counter = 0;
  return std::string("MorvantaTest-") + what + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(&counter)) + "-" +
         std::to_string(++counter);
}

std::string childArguments(const char* test, const std::string& mutexName) {
  return std::string("--gtest_also_run_disabled_tests --gtest_filter=HMutexChild.") + test + " " + kRoleFlag +
         mutexName;
}
}  // namespace

TEST(HMutexChild, DISABLED_HoldUntilReleased) {
  const std::string name = childMutexName();
  ASSERT_FALSE(name.empty());
  HMutex mutex(name.c_str(), -1);
  HSyncEvent held(heldName(name).c_str());
  HSyncEvent release(releaseName(name).c_str());
  ASSERT_TRUE(mutex.lock());
  held.set();
  ASSERT_TRUE(HProgram::wait(&release, kChildMs));
  mutex.unlock();
}

TEST(HMutexChild, DISABLED_EndWhileHolding) {
  const std::string name = childMutexName();
  ASSERT_FALSE(name.empty());
  HMutex mutex(name.c_str(), -1);
  HSyncEvent held(heldName(name).c_str());
  ASSERT_TRUE(mutex.lock());
  held.set();
}

TEST(HChildProcess, CommandLineQuotesPathWithBlanks) {
  struct Case {
    const char* path;
    const char* arguments;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\Tools\\run.exe", "-x", "C:\\Tools\\run.exe -x"},
      {"C:\\Program Files\\Morvanta\\morvanta.exe", "-autostart",
       "\"C:\\Program Files\\Morvanta\\morvanta.exe\" -autostart"},
      {"run.exe", "", "run.exe "},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(HChildProcess::commandLine(c.path, c.arguments).text(), c.expected) << c.path;
}

TEST(HChildProcess, StartsWaitsAndTerminates) {
  HChildProcess none;
  EXPECT_FALSE(none.isStarted());
  EXPECT_EQ(none.handle(), nullptr);
  EXPECT_FALSE(none.terminate());

  HChildProcess missing("/no/such/program-morvanta", "");
  EXPECT_FALSE(missing.isStarted());
  // Without a program nothing starts, not even a program named by the
  // arguments.
  const HString program = HProgram::modulePath();
  HChildProcess nullPath(nullptr, program.text());
  EXPECT_FALSE(nullPath.isStarted());
  HChildProcess emptyPath("", program.text());
  EXPECT_FALSE(emptyPath.isStarted());

  const HString self = HProgram::modulePath();
  HChildProcess quick(self.text(), "--gtest_filter=NoSuchSuite.NoSuchTest");
  ASSERT_TRUE(quick.isStarted());
  EXPECT_TRUE(HProgram::wait(&quick, kChildMs));

  // A child that would hold its mutex for long.
  const std::string name = uniqueMutexName("terminated");
  HMutex mutex(name.c_str(), kChildMs);
  HSyncEvent held(heldName(name).c_str());
  // Opened here too, so that the name goes with the last handle, which is
  // ours: the killed child never closes its handles.
  HSyncEvent release(releaseName(name).c_str());
  HChildProcess holder(self.text(), childArguments("DISABLED_HoldUntilReleased", name).c_str());
  ASSERT_TRUE(holder.isStarted());
  ASSERT_TRUE(HProgram::wait(&held, kChildMs));
  EXPECT_TRUE(holder.terminate());
  EXPECT_FALSE(holder.isStarted());
  // Ending the owner hands its mutex on.
  EXPECT_TRUE(mutex.lock());
  mutex.unlock();
}

TEST(HMutex, NamedMutexIsSharedWithAnotherProcess) {
  const std::string name = uniqueMutexName("shared");
  HMutex mine(name.c_str(), 0);
  HSyncEvent held(heldName(name).c_str());
  HSyncEvent release(releaseName(name).c_str());
  HChildProcess child(HProgram::modulePath().text(), childArguments("DISABLED_HoldUntilReleased", name).c_str());
  ASSERT_TRUE(child.isStarted());
  ASSERT_TRUE(HProgram::wait(&held, kChildMs));
  EXPECT_FALSE(mine.lock()) << "the other process owns it";
  release.set();
  HMutex waiting(name.c_str(), kChildMs);
  EXPECT_TRUE(waiting.lock());
  waiting.unlock();
  EXPECT_TRUE(HProgram::wait(&child, kChildMs));
}

TEST(HMutex, MutexLeftLockedByEndedProcessIsAcquired) {
  const std::string name = uniqueMutexName("abandoned-process");
  // Kept open here, so the mutex outlives the child's handle.
  HMutex mutex(name.c_str(), 0);
  HSyncEvent held(heldName(name).c_str());
  HChildProcess child(HProgram::modulePath().text(), childArguments("DISABLED_EndWhileHolding", name).c_str());
  ASSERT_TRUE(child.isStarted());
  ASSERT_TRUE(HProgram::wait(&held, kChildMs));
  ASSERT_TRUE(HProgram::wait(&child, kChildMs));
  EXPECT_TRUE(mutex.lock());
  mutex.unlock();
}
