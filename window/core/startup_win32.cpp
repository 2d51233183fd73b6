/*
 * Starts the program and runs it to its end. WinMain stores the instance, installs the call poster
 * and the type views and registers the window class before it splits the command line and starts
 * the application. A zero result from that start skips the message loop. After the loop the
 * application is shut down and the cached brushes are deleted.
 */
#include "window/core/startup.h"

#include <cstring>

#include "foundation/notify/HUiCallQueue.h"
#include "foundation/process/HProgram.h"
#include "foundation/text/commandLine.h"
#include "foundation/text/heapStrings.h"
#include "window/core/HAppSettings.h"
#include "window/core/HApplication.h"
#include "window/core/HCtl3d.h"
#include "window/core/HTitledWindow.h"
#include "window/core/HWindowTypeViews.h"
#include "window/core/busyPump.h"
#include "window/core/frameDialogProc.h"
#include "window/core/frameWindowProc.h"
#include "window/core/solidBrushes.h"
#include "window/core/windowText.h"

HINSTANCE instanceHandle = nullptr;

namespace {
constexpr const char* kAutostartSwitch = "autostart";

bool isAutostartSwitch(const char* argument) {
  // The text after the dash is compared with case: "-autostart" matches, while "/autostart" and
  // "-Autostart" don't.
  return argument && argument[0] == '-' && std::strcmp(argument + 1, kAutostartSwitch) == 0;
}
}  // namespace

void installCallQueuePoster() { setCallQueuePoster(postToMainWindow); }

ATOM registerFrameClass(HINSTANCE instance) {
  WNDCLASSW frameClass = {};
  frameClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  frameClass.lpfnWndProc = frameWindowProc;
  frameClass.cbClsExtra = 0;
  frameClass.cbWndExtra = 4;  // window long 0: the window's framework object
  frameClass.hInstance = instance;
  frameClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  frameClass.hCursor = nullptr;  // set on every mouse move by the framework
  // The class takes a system colour number plus one in place of a brush, so there is no brush to
  // create or delete.
  frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  frameClass.lpszMenuName = nullptr;
  frameClass.lpszClassName = kFrameClassWideName;
  return RegisterClassW(&frameClass);
}

int splitCommandLine(const char* commandLine) {
  HPtrArray<char> arguments(HPtrArrayBase::kOwning, 10, 10);
  // A path too long for the buffer is left out, as it would be cut.
  const HString modulePath = HProgram::modulePath();
  // Added even when there is no path, so the words of the command line start at index 1 either
  // way.
  arguments.add(strDup(modulePath.text() ? modulePath.text() : ""));
  appendCommandLineWords(arguments, commandLine);
  return startApplication(arguments);
}

int startApplication(HPtrArray<char>& arguments) {
  HApplication* application = currentApplication();
  if (!application) return 0;
  application->start(arguments);
  if (HTitledWindow* mainWindow = application->mainWindow()) mainWindow->installMenu();
  // Read only after start, because start is what may create the main window.
  HTitledWindow* mainWindow = application->mainWindow();
  if (!mainWindow) return 0;
  // The startup calls run only when there is a main window, and messages waiting after them are
  // handled before the window can be minimised.
  application->startupCalls().invoke();
  processPendingMessages();
  const HAppSettings* settings = application->settings();
  for (int i = 0; i < arguments.count(); ++i) {
    // The switch alone does nothing: the settings must exist and have trayMinimize set.
    if (isAutostartSwitch(arguments.at(i)) && settings && settings->trayMinimize) mainWindow->minimiseWindow();
  }
  return 1;
}

int runMessageLoop() {
  MSG message;
  // GetMessageW gives 0 for WM_QUIT and -1 for an error. Comparing with 0 ends the loop on both,
  // where a plain truth test would go on after an error.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    if (message.message == MSG_RUN_THREAD_CALLS && message.hwnd == nullptr) {
      HUiCallQueue::instance().drain();
    } else {
      DispatchMessageW(&message);
    }
  }
  return static_cast<int>(message.wParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  instanceHandle = instance;
  installCallQueuePoster();
  installWindowTypeViews();
  if (!registerFrameClass(instance)) {
    showMessageBox(nullptr, "Can't register class", nullptr, MB_OK);
    return 0;
  }
  // A program that works only through dialogs ends here.
  if (!splitCommandLine(commandLine)) return 0;

  HCtl3d look;
  // This pair encloses the message loop; the early returns above come before it, so they have
  // nothing to unregister.
  look.registerLook(instance);
  int exitCode = runMessageLoop();
  look.unregisterLook(instance);
  if (HApplication* application = currentApplication()) application->shutdown();
  // Comes last, so that code run by shutdown still finds its cached brushes.
  deleteCachedBrushes();
  return exitCode;
}
