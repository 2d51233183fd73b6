/*
 * Backs the event with a Win32 event handle.
 */
#include <windows.h>

#include "foundation/process/HSyncEvent.h"

// The first FALSE selects auto-reset, the second the non-signalled start.
HSyncEvent::HSyncEvent(const char* name) : handle_(CreateEventA(nullptr, FALSE, FALSE, name)) {}

HSyncEvent::~HSyncEvent() {
  if (handle_) CloseHandle(handle_);
}

void HSyncEvent::set() {
  if (handle_) SetEvent(handle_);
}
