#pragma once

#include <string>

// The real HTTP server that the test run starts (tests/web/net/httpServer.sh
// through a ctest fixture): its folder, as this platform names it, comes in
// MORVANTA_HTTP_SERVER_DIR; empty when the variable is not set.
std::string realServerFolder();
// The folder's path as this platform's file functions take it.
std::string hostPath(const std::string& unixPath);
