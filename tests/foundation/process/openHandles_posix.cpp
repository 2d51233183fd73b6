/*
 * Counts the entries of /proc/self/fd, or gives -1 where that directory cannot be opened.
 */
#include <dirent.h>

#include "tests/foundation/process/openHandles.h"

int openHandleCount() {
  DIR* directory = opendir("/proc/self/fd");
  if (!directory) return -1;
  int count = 0;
  while (readdir(directory)) ++count;
  closedir(directory);
  return count;
}
