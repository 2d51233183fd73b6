#include <windows.h>

#include "foundation/process/HProgram.h"

namespace {
constexpr DWORD kModulePathCharacters = 1024;
}

HString HProgram::modulePath() {
  char buffer[kModulePathCharacters];
  DWORD length = GetModuleFileNameA(nullptr, buffer, kModulePathCharacters);
  if (length == 0 || length >= kModulePathCharacters) return HString();
  return HString(buffer, static_cast<int>(length));
}
