/*
 * Implements the disk file's platform calls with POSIX descriptors. Opening yields a heap cell
 * that the other calls take and closing frees. Reads and writes carry their own offset, so the
 * descriptor's file position plays no part, and they loop until the count is met, the file ends or
 * a call fails.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dbengine/storage/HStoreDiskFile.h"

struct HStoreDiskFile::HandleCell {
  int fd;
};

HStoreDiskFile::HandleCell* HStoreDiskFile::platformOpen(const char* path, bool readOnly) {
  int fd;
  do {
    fd = ::open(path, (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  struct stat info;
  // Only regular files are accepted: a directory would open read-only without error.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return new HandleCell{fd};
}

void HStoreDiskFile::platformClose(HandleCell* cell) {
  ::close(cell->fd);
  delete cell;
}

std::int64_t HStoreDiskFile::platformSize(HandleCell* cell) {
  struct stat info;
  return ::fstat(cell->fd, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : -1;
}

int HStoreDiskFile::platformRead(HandleCell* cell, std::int64_t offset, void* buffer, int count) {
  int done = 0;
  while (done < count) {
    const ssize_t n = ::pread(cell->fd, static_cast<char*>(buffer) + done, static_cast<std::size_t>(count - done),
                              static_cast<off_t>(offset + done));
    // Interrupted before a byte moved, the call is repeated for the same range.
    if (n < 0 && errno == EINTR) continue;
    // Zero is the end of the file: 1000 bytes left of 4096 asked return 1000.
    if (n <= 0) break;
    done += static_cast<int>(n);
  }
  return done;
}

int HStoreDiskFile::platformWrite(HandleCell* cell, std::int64_t offset, const void* buffer, int count) {
  int done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(cell->fd, static_cast<const char*>(buffer) + done,
                               static_cast<std::size_t>(count - done), static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<int>(n);
  }
  return done;
}

// The data and what reading it back needs (the size of a grown file): the
// durability of fsync for a file whose other attributes do not matter.
bool HStoreDiskFile::platformFlush(HandleCell* cell) { return ::fdatasync(cell->fd) == 0; }
