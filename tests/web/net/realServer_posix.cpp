/*
 * Unix paths already suit this platform's file functions, so they pass unchanged.
 */
#include "tests/web/net/realServer.h"

std::string hostPath(const std::string& unixPath) { return unixPath; }
