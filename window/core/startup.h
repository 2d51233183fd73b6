#pragma once

#include <windows.h>

#include "foundation/containers/HPtrArray.h"
#include "foundation/notify/callQueueMessages.h"

// Private window messages of the framework. The two that wake the call
// queues are the foundation's own.
constexpr UINT MSG_FRAME_CREATED = 0x40B;
constexpr UINT MSG_RUN_DEFERRED = kRunDeferredMessage;
constexpr UINT MSG_RUN_THREAD_CALLS = kRunThreadCallsMessage;
constexpr UINT MSG_TRAY_NOTIFY = 0x40E;

// The one window class of every framework window except dialogs.
constexpr const char* kFrameClassName = "KESTRIDEWINDOW";
// The same name for the wide functions, which make the windows.
constexpr const wchar_t* kFrameClassWideName = L"KESTRIDEWINDOW";

// The instance handle passed to WinMain; every window and dialog template of
// the framework is created on it.
extern HINSTANCE instanceHandle;

// Lets the call queues wake this thread through postToMainWindow.
void installCallQueuePoster();

// RegisterClassW of the frame class (its windows hold UTF-16 texts); the atom, 0 on failure.
ATOM registerFrameClass(HINSTANCE instance);

// Builds the argument list (the full module path, then the words of the
// command line), hands it to startApplication and frees it.
int splitCommandLine(const char* commandLine);

// Runs the current application's start; 1 when it created a main window.
int startApplication(HPtrArray<char>& arguments);

// GetMessage until WM_QUIT; returns the WM_QUIT wParam. A run-thread-calls
// message without a window (posted while no window existed) drains the
// cross-thread call queue here, since DispatchMessage ignores thread
// messages.
int runMessageLoop();
