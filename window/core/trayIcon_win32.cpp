#include "window/core/trayIcon.h"

#include <shellapi.h>

#include <cstring>

#include "window/core/startup.h"

namespace {
constexpr UINT kTrayIconId = 1;
constexpr DWORD kNotifyIconDataSize = 88;  // the first Windows form of NOTIFYICONDATAA
constexpr std::size_t kTipLength = 63;
}  // namespace

bool addTrayIcon(HWND window, HICON icon, const char* tip) {
  NOTIFYICONDATAA data = {};
  data.cbSize = kNotifyIconDataSize;
  data.hWnd = window;
  data.uID = kTrayIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = MSG_TRAY_NOTIFY;
  data.hIcon = icon;
  if (tip) std::strncpy(data.szTip, tip, kTipLength);
  return Shell_NotifyIconA(NIM_ADD, &data) != FALSE;
}

void removeTrayIcon(HWND window) {
  NOTIFYICONDATAA data = {};
  data.cbSize = kNotifyIconDataSize;
  data.hWnd = window;
  data.uID = kTrayIconId;
  Shell_NotifyIconA(NIM_DELETE, &data);
}
