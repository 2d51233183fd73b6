/*
 * Turns the logical drive mask into drive texts, bit 0 being A:, so mask 12 gives "C:" and "D:".
 */
#include <windows.h>

#include "foundation/datamodel/HDriveList.h"

namespace {
constexpr int kDriveLetters = 26;
}

std::vector<std::string> HDriveList::platformDriveRoots() {
  std::vector<std::string> drives;
  DWORD mask = GetLogicalDrives();
  for (int i = 0; i < kDriveLetters; ++i)
    if (mask & (1u << i)) drives.push_back(std::string{static_cast<char>('A' + i), ':'});
  return drives;
}
