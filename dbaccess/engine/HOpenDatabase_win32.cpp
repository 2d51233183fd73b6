/*
 * Lets Windows expand a path to its full form and compares two full paths without regard to case.
 */
#include <windows.h>

#include <cstring>
#include <vector>

#include "dbaccess/engine/HOpenDatabase.h"

HString HOpenDatabase::fullPathOf(const char* path) {
  if (!path || !*path) return HString();
  // With no buffer the call returns the size needed, or 0 on failure.
  DWORD needed = GetFullPathNameA(path, 0, nullptr, nullptr);
  if (needed == 0) return HString(path);
  std::vector<char> full(needed + 1);
  DWORD written = GetFullPathNameA(path, static_cast<DWORD>(full.size()), full.data(), nullptr);
  // A result not below the buffer size means the text did not fit.
  if (written == 0 || written >= full.size()) return HString(path);
  return HString(full.data());
}

// Windows file names ignore case.
bool HOpenDatabase::samePath(const char* a, const char* b) {
  return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a ? a : "", -1, b ? b : "", -1) == CSTR_EQUAL;
}
