#include "web/net/HSocketLibrary.h"

// POSIX sockets need no start; a peer that goes away is reported by send
// (MSG_NOSIGNAL) rather than by a signal.
int HSocketLibrary::platformStart() { return 0; }

void HSocketLibrary::platformCleanup() {}
