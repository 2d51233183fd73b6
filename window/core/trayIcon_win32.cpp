/*
 * Adds and deletes one icon through the shell. The window and the id together identify it, so both
 * functions have to fill in the same pair, and both give the same structure size.
 */
#include "window/core/trayIcon.h"

#include <shellapi.h>

#include "foundation/text/HWideText.h"
#include "window/core/startup.h"

namespace {
constexpr UINT kTrayIconId = 1;
constexpr DWORD kNotifyIconDataSize = 152;  // the first Windows form of NOTIFYICONDATAW
constexpr std::size_t kTipLength = 63;
}  // namespace

bool addTrayIcon(HWND window, HICON icon, const char* tip) {
  NOTIFYICONDATAW data = {};
  data.cbSize = kNotifyIconDataSize;
  data.hWnd = window;
  data.uID = kTrayIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = MSG_TRAY_NOTIFY;
  data.hIcon = icon;
  if (tip) {
    const HWideText wide(tip);
    // Stops at the 63rd character or at the end of the tip. The structure was zeroed, so szTip
    // ends with a null either way.
    for (std::size_t i = 0; i < kTipLength && wide.text()[i]; ++i) data.szTip[i] = wide.text()[i];
  }
  return Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

void removeTrayIcon(HWND window) {
  NOTIFYICONDATAW data = {};
  data.cbSize = kNotifyIconDataSize;
  data.hWnd = window;
  data.uID = kTrayIconId;
  Shell_NotifyIconW(NIM_DELETE, &data);
}
