/*
 * Starts and stops Windows Sockets for HSocketLibrary; WSAStartup returns its error code directly,
 * with 0 for success, so the result is passed on unchanged.
 */
#include <winsock.h>

#include "web/net/HSocketLibrary.h"

namespace {
// Windows Sockets 1.1.
constexpr WORD kVersion = 0x0101;
}  // namespace

int HSocketLibrary::platformStart() {
  WSADATA data;
  return WSAStartup(kVersion, &data);
}

void HSocketLibrary::platformCleanup() { WSACleanup(); }
