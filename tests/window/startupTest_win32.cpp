/*
 * Checks the program's start: registration of the frame window class, the result of WinMain, the
 * exit code of a separate entry program, and the message loop with its queue of calls from other
 * threads. The class registration belongs to the whole process, so the tests that use it
 * unregister it both before and after. The loop tests post their messages first and enter
 * runMessageLoop() afterwards, with a quit message last so that it returns.
 */
#include "window/core/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "foundation/notify/HCallback.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/HUiCallQueue.h"
#include "window/core/HCtl3d.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

namespace {
// Keeps the running program's path up to its last backslash and appends the name, so the result
// does not depend on the current directory. Without a backslash, npos + 1 wraps to 0 and the bare
// name is returned.
std::string besideThisProgram(const char* fileName) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1) + fileName;
}
}  // namespace

TEST(Startup, FrameClassIsRegisteredAsSpecified) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // A class left registered would make the next registration fail. If there is none, this call
  // fails without effect, so its result is ignored.
  UnregisterClassA(kFrameClassName, instance);
  ASSERT_NE(registerFrameClass(instance), 0);
  WNDCLASSA info = {};
  ASSERT_TRUE(GetClassInfoA(instance, kFrameClassName, &info));
  EXPECT_EQ(info.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
  EXPECT_EQ(info.cbWndExtra, 4);
  EXPECT_EQ(info.cbClsExtra, 0);
  // Windows takes a system colour number plus one in place of a brush handle.
  EXPECT_EQ(info.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  EXPECT_EQ(info.hCursor, nullptr);
  // A second registration of the same class fails, as the entry routine
  // must notice.
  EXPECT_EQ(registerFrameClass(instance), 0);
  UnregisterClassA(kFrameClassName, instance);
}

TEST(Startup, WinMainWithoutApplicationReturnsZeroAfterRegistering) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  UnregisterClassA(kFrameClassName, instance);
  // An array rather than a literal, because WinMain takes a pointer to writable text.
  char commandLine[] = "-autostart \"a b\"";
  EXPECT_EQ(WinMain(instance, nullptr, commandLine, SW_SHOWNORMAL), 0);
  EXPECT_EQ(instanceHandle, instance);
  WNDCLASSA info = {};
  EXPECT_TRUE(GetClassInfoA(instance, kFrameClassName, &info));
  // A frame window can be created on the class.
  HWND window = CreateWindowExA(0, kFrameClassName, "probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                instance, nullptr);
  ASSERT_NE(window, nullptr);
  DestroyWindow(window);
  UnregisterClassA(kFrameClassName, instance);
}

TEST(Startup, EntryProgramEndsWithExitCodeZero) {
  std::string program = besideThisProgram("KestrideEntry.exe");
  // The quotes keep a path with spaces together as the first argument.
  std::string commandLine = "\"" + program + "\" -autostart";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  ASSERT_TRUE(CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process))
      << program;
  // Limited to 30 seconds, so a program that hangs fails the test instead of stopping the whole
  // run.
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
  // Starts at 1 so that a failed query cannot pass for exit code 0.
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

TEST(Startup, MessageLoopReturnsQuitCode) {
  // The quit request is pending before the loop starts, so the loop ends at once and hands back
  // the 7.
  PostQuitMessage(7);
  EXPECT_EQ(runMessageLoop(), 7);
}

TEST(Startup, ThreadMessageWithoutWindowDrainsCrossThreadQueue) {
  // Static so that the lambda can reach it without a capture and still convert to a plain function
  // pointer. The reset on the next line covers repeated runs in one process.
  static int runs = 0;
  runs = 0;
  // Runs what earlier tests left behind, so the later runAll() concerns this call alone.
  HDeferredCalls::instance().runAll();
  // A worker posts while no window exists: the call waits in the queue.
  std::thread worker([] { HUiCallQueue::instance().post(new HMethodCallback(nullptr, [](void*) { return ++runs; })); });
  worker.join();
  EXPECT_EQ(HUiCallQueue::instance().pendingCount(), 1);
  // A thread message carries no window handle, so dispatching would reach no window procedure and
  // the loop has to handle it itself. Windows hands out WM_QUIT after the other posted messages,
  // so the queue is drained before the loop ends.
  ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), MSG_RUN_THREAD_CALLS, 0, 0));
  PostQuitMessage(0);
  EXPECT_EQ(runMessageLoop(), 0);
  EXPECT_EQ(HUiCallQueue::instance().pendingCount(), 0);
  // Drained calls go on to the deferred calls, which run them.
  EXPECT_EQ(runs, 0);
  HDeferredCalls::instance().runAll();
  EXPECT_EQ(runs, 1);
}

TEST(Startup, Ctl3dIsOptional) {
  HCtl3d look;
  // Wine ships the library; either way the calls must be safe.
  look.registerLook(GetModuleHandleA(nullptr));
  look.unregisterLook(GetModuleHandleA(nullptr));
  SUCCEED() << (look.isAvailable() ? "CTL3D present" : "CTL3D absent");
}
