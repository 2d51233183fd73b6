#include "tests/web/net/realServer.h"

// Wine maps the Unix root to drive Z:.
std::string hostPath(const std::string& unixPath) {
  return !unixPath.empty() && unixPath[0] == '/' ? "Z:" + unixPath : unixPath;
}
