/*
 * Ties a Windows timer to a callback: the constructor takes an id from the table and starts the
 * timer, and fire runs the callback.
 */
#include "window/core/HTimer.h"

#include <windows.h>

#include "foundation/notify/HCallback.h"
#include "window/core/HTimerTable.h"
#include "window/core/windowGlobals.h"

HTimer::HTimer(int intervalMs, HCallback* callback) : id_(new int(0)), callback_(callback), window_(mainWindowHandle) {
  *id_ = HTimerTable::instance().allocate(this);
  HWND window = static_cast<HWND>(window_);
  UINT_PTR made = SetTimer(window, static_cast<UINT_PTR>(*id_), static_cast<UINT>(intervalMs), nullptr);
  // With a window, Windows keeps the id passed in; without one, only the returned id can stop the
  // timer.
  systemId_ = window ? static_cast<UINT_PTR>(*id_) : made;
}

HTimer::~HTimer() {
  // From here on, a WM_TIMER still queued finds no timer under this id.
  HTimerTable::instance().release(*id_, this);
  if (systemId_) KillTimer(static_cast<HWND>(window_), static_cast<UINT_PTR>(systemId_));
  delete id_;
  delete callback_;
}

void HTimer::fire() {
  if (callback_) callback_->invoke();
}
