/*
 * Finds the program's path through the Win32 module name.
 */
#include <windows.h>

#include "foundation/process/HProgram.h"
#include "foundation/text/HWideText.h"

namespace {
constexpr DWORD kModulePathCharacters = 1024;
}

HString HProgram::modulePath() {
  wchar_t buffer[kModulePathCharacters];
  DWORD length = GetModuleFileNameW(nullptr, buffer, kModulePathCharacters);
  // A path that does not fit returns the buffer size, 1024, so that value is refused as cut.
  if (length == 0 || length >= kModulePathCharacters) return HString();
  return HWideText::narrow(buffer, static_cast<int>(length));
}
