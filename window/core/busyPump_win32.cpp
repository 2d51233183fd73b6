/*
 * Empties the thread's message queue, dispatching only what pumpDispatches lets through.
 */
#include "window/core/busyPump.h"

#include <windows.h>

#include "window/core/pumpFilter.h"

int pumpMessages() {
  MSG message;
  bool quit = false;
  int quitCode = 0;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
    // GetMessage answers 0 for WM_QUIT and takes it out of the queue.
    if (GetMessageW(&message, nullptr, 0, 0) == 0) {
      // Only noted here: a quit posted again inside the loop would be found by the next peek, and
      // the loop would not end.
      quit = true;
      quitCode = static_cast<int>(message.wParam);
      continue;
    }
    TranslateMessage(&message);
    if (pumpDispatches(message.message)) DispatchMessageW(&message);
  }
  if (quit) PostQuitMessage(quitCode);
  return 0;
}

void processPendingMessages() { pumpMessages(); }
