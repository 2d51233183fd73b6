/*
 * Implements the folder seam with POSIX calls, turning a zero result into true.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/io/HDirectory.h"

bool HDirectory::platformMakeFolder(const char* name) { return ::mkdir(name, 0777) == 0; }

bool HDirectory::platformRemoveFolder(const char* path) { return ::rmdir(path) == 0; }

bool HDirectory::platformIsLink(const char* path) {
  struct stat info;
  // lstat examines the link itself; stat would follow it to its target.
  return ::lstat(path, &info) == 0 && S_ISLNK(info.st_mode);
}

bool HDirectory::platformRemoveLink(const char* path) { return ::unlink(path) == 0; }
