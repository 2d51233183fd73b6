/*
 * Carries out HFile's system work on POSIX descriptors. platformOpen turns the flag bits into an
 * open mode and returns a heap cell holding the descriptor; the other cell functions use it until
 * platformClose closes the descriptor and frees the cell. The file position belongs to the
 * descriptor, so reading, writing, seeking and truncating all share it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "foundation/io/HFile.h"

struct HFile::HandleCell {
  int fd;
};

HFile::HandleCell* HFile::platformOpen(const char* path, std::uint16_t flags) {
  int mode = O_CLOEXEC;
  if ((flags & kRead) && (flags & kWrite))
    mode |= O_RDWR;
  else if (flags & kWrite)
    mode |= O_WRONLY;
  else
    mode |= O_RDONLY;
  // kCreateAlways wins when both creation flags are set; with neither, a missing file fails to
  // open.
  if (flags & kCreateAlways)
    mode |= O_CREAT | O_TRUNC;
  else if (flags & kOpenAlways)
    mode |= O_CREAT;
  if (flags & kWriteThrough) mode |= O_SYNC;
  int fd;
  // A signal can interrupt the open before it finishes, so EINTR means try again, not failure.
  do {
    fd = ::open(path, mode, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  // Only plain files are file contents; a directory opens on POSIX but not
  // on Windows.
  struct stat info;
  bool statFailed = ::fstat(fd, &info) != 0;
  if (statFailed || S_ISDIR(info.st_mode)) {
    // close may change errno, so the cause is saved and put back for lastSystemError; a directory
    // reports EISDIR.
    int saved = statFailed ? errno : EISDIR;
    ::close(fd);
    errno = saved;
    return nullptr;
  }
  return new HandleCell{fd};
}

void HFile::platformClose(HandleCell* cell) {
  ::close(cell->fd);
  delete cell;
}

long long HFile::platformSize(HandleCell* cell) {
  struct stat info;
  return ::fstat(cell->fd, &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

long long HFile::platformPosition(HandleCell* cell) { return ::lseek(cell->fd, 0, SEEK_CUR); }

bool HFile::platformSeekTo(HandleCell* cell, long long offset) {
  return ::lseek(cell->fd, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

int HFile::platformRead(HandleCell* cell, void* buffer, int count) {
  ssize_t n;
  do {
    n = ::read(cell->fd, buffer, static_cast<size_t>(count));
  } while (n < 0 && errno == EINTR);
  return static_cast<int>(n);
}

int HFile::platformWrite(HandleCell* cell, const void* buffer, int count) {
  ssize_t n;
  do {
    n = ::write(cell->fd, buffer, static_cast<size_t>(count));
  } while (n < 0 && errno == EINTR);
  return static_cast<int>(n);
}

// The cut falls at the current position: at 100 in a 300-byte file, the first 100 bytes remain.
bool HFile::platformTruncateHere(HandleCell* cell) {
  off_t here = ::lseek(cell->fd, 0, SEEK_CUR);
  return here >= 0 && ::ftruncate(cell->fd, here) == 0;
}

bool HFile::platformFlush(HandleCell* cell) { return ::fsync(cell->fd) == 0; }

bool HFile::platformDelete(const char* path) { return ::unlink(path) == 0; }

int HFile::lastSystemError() { return errno; }
