#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <cstring>

#include "foundation/io/systemFunctions.h"
#include "foundation/text/HWideText.h"
#include "foundation/text/heapStrings.h"

namespace {
constexpr DWORD kCurrentDirectoryChars = 2000;
constexpr DWORD kRegistryValueBytes = 512;
constexpr DWORD kTempPathChars = 1020;
}  // namespace

int platformKind() { return kPlatformWindows; }

char pathSeparator() { return '\\'; }

bool textKeepsLineEnds() { return false; }

char* getCurrentDirectoryText() {
  wchar_t wide[kCurrentDirectoryChars];
  DWORD length = GetCurrentDirectoryW(kCurrentDirectoryChars, wide);
  // A longer directory is reported by its size and leaves the buffer unset.
  if (length == 0 || length >= kCurrentDirectoryChars) return nullptr;
  const HString narrow = HWideText::narrow(wide, static_cast<int>(length));
  char buffer[kCurrentDirectoryChars];
  std::memcpy(buffer, narrow.text(), length + 1);
  strTrim(buffer);
  length = static_cast<DWORD>(std::strlen(buffer));
  if (length > 0 && buffer[length - 1] == '\\') buffer[--length] = '\0';
  if (length == 0) return nullptr;
  return strDup(buffer);
}

// Windows keeps the current directory within MAX_PATH - 2 characters and
// its closing separator. The wide call does not always refuse a longer one
// (Wine takes it and overruns the block that holds it, corrupting the heap),
// so the limit is checked here on the full name the directory would get.
bool setCurrentDirectoryText(const char* path) {
  if (!path) return false;
  const HWideText wide(path);
  wchar_t full[MAX_PATH];
  const DWORD length = GetFullPathNameW(wide.text(), MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) return false;
  const DWORD limit = full[length - 1] == L'\\' ? MAX_PATH - 1 : MAX_PATH - 2;
  if (length > limit) return false;
  return SetCurrentDirectoryW(wide.text()) != 0;
}

HString getProgramFilesDir() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return HString();
  // One byte beyond what the registry may fill: a stored string need not
  // carry its terminating NUL.
  char buffer[kRegistryValueBytes + 1];
  DWORD size = kRegistryValueBytes;
  DWORD type = 0;
  LONG result = RegQueryValueExA(key, "ProgramFilesDir", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_SZ) return HString();
  buffer[size] = '\0';
  return HString(buffer);
}

HString getFavoritesDir() {
  wchar_t buffer[MAX_PATH];
  if (!SHGetSpecialFolderPathW(nullptr, buffer, CSIDL_FAVORITES, FALSE)) return HString();
  return HWideText::narrow(buffer);
}

HString makeTempFileName() {
  wchar_t folder[kTempPathChars];
  DWORD length = GetTempPathW(kTempPathChars, folder);
  if (length == 0 || length >= kTempPathChars) return HString();
  wchar_t name[MAX_PATH];
  if (GetTempFileNameW(folder, L"hlb", 0, name) == 0) return HString();
  return HWideText::narrow(name);
}
