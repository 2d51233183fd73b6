#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/io/systemFunctions.h"
#include "foundation/text/heapStrings.h"

namespace {
constexpr std::size_t kCurrentDirectoryChars = 2000;
}  // namespace

int platformKind() { return kPlatformPosix; }

char pathSeparator() { return '/'; }

bool textKeepsLineEnds() { return true; }

// getcwd never ends in a separator except for the root itself, which must
// stay "/" rather than become empty.
char* getCurrentDirectoryText() {
  char buffer[kCurrentDirectoryChars];
  if (!getcwd(buffer, sizeof buffer)) return nullptr;
  strTrim(buffer);
  if (buffer[0] == '\0') return nullptr;
  return strDup(buffer);
}

bool setCurrentDirectoryText(const char* path) { return path && chdir(path) == 0; }

// Where add-on application packages are installed.
HString getProgramFilesDir() { return HString("/opt"); }

// The desktop has no folder of favourite links.
HString getFavoritesDir() { return HString(); }

HString makeTempFileName() {
  const char* folder = std::getenv("TMPDIR");
  std::string path = folder && *folder ? folder : "/tmp";
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path != "/") path += '/';
  path += "hlbXXXXXX";
  int fd = mkstemp(path.data());
  if (fd < 0) return HString();
  close(fd);
  return HString(path.c_str());
}
