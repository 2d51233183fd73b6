/*
 * An unset variable and an empty one both give an empty string.
 */
#include "tests/web/net/realServer.h"

#include <cstdlib>

std::string realServerFolder() {
  const char* folder = std::getenv("MORVANTA_HTTP_SERVER_DIR");
  return folder && *folder ? hostPath(folder) : std::string();
}
