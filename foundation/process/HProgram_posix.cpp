/*
 * Finds the program's path through the /proc/self/exe link.
 */
#include <unistd.h>

#include "foundation/process/HProgram.h"

namespace {
constexpr int kModulePathCharacters = 1024;
}

HString HProgram::modulePath() {
  char buffer[kModulePathCharacters];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink cuts without an error, so a completely filled buffer may hold a partial path and is
  // refused.
  if (length <= 0 || length >= kModulePathCharacters) return HString();
  return HString(buffer, static_cast<int>(length));
}
