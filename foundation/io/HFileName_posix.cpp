#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "foundation/io/HFileName.h"
#include "foundation/time/HDateTime.h"

namespace {
constexpr long kNanosecondsPerMillisecond = 1000000;

int openRetrying(const char* path, int mode, mode_t permissions = 0) {
  int fd;
  do {
    fd = ::open(path, mode | O_CLOEXEC, permissions);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool writeAll(int fd, const char* data, ssize_t count) {
  while (count > 0) {
    ssize_t n = ::write(fd, data, static_cast<size_t>(count));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    count -= n;
  }
  return true;
}

bool copyContents(int from, int to) {
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!writeAll(to, buffer, n)) return false;
  }
}
}  // namespace

// The owner's write bit stands for the Windows read-only flag: root may
// write anything, so asking access() would call no file read-only.
int HFileName::platformKindOf(const char* path, bool& readOnly) {
  struct stat info;
  if (::stat(path, &info) != 0) return 0;
  readOnly = (info.st_mode & S_IWUSR) == 0;
  return S_ISDIR(info.st_mode) ? kKindDirectory : kKindFile;
}

bool HFileName::platformFileTime(const char* path, HDateTime& out) {
  struct stat info;
  if (::stat(path, &info) != 0) return false;
  std::tm local;
  if (!::localtime_r(&info.st_mtim.tv_sec, &local)) return false;
  out.assign(HDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                       static_cast<int>(info.st_mtim.tv_nsec / kNanosecondsPerMillisecond)));
  return true;
}

// POSIX keeps no creation time that a program may set; the access and
// modification times take the value.
bool HFileName::platformSetFileTime(const char* path, const HDateTime& dateTime) {
  int day, month, year;
  dateTime.date().getDayMonthYear(day, month, year);
  const HTime& time = dateTime.time();
  std::tm local = {};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = time.hour();
  local.tm_min = time.minute();
  local.tm_sec = time.second();
  local.tm_isdst = -1;
  errno = 0;
  std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1) && errno != 0) return false;
  int fd = openRetrying(path, O_WRONLY);
  if (fd < 0) return false;
  struct timespec times[2];
  times[0].tv_sec = seconds;
  times[0].tv_nsec = static_cast<long>(time.millisecond()) * kNanosecondsPerMillisecond;
  times[1] = times[0];
  bool done = ::futimens(fd, times) == 0;
  ::close(fd);
  return done;
}

// Like the Windows move, an existing target is never replaced.
bool HFileName::platformMove(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL) return false;
  // A file system that cannot promise it atomically: check, then rename.
  struct stat info;
  if (::lstat(to, &info) == 0) return false;
  return ::rename(from, to) == 0;
}

// Contents, permissions and times, as the Windows copy keeps them. A copy
// onto the source itself would truncate it, so it is refused.
bool HFileName::platformCopy(const char* from, const char* to) {
  int source = openRetrying(from, O_RDONLY);
  if (source < 0) return false;
  struct stat sourceInfo;
  if (::fstat(source, &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode)) {
    ::close(source);
    return false;
  }
  int target = openRetrying(to, O_WRONLY | O_CREAT, sourceInfo.st_mode & 0777);
  if (target < 0) {
    ::close(source);
    return false;
  }
  struct stat targetInfo;
  bool done = ::fstat(target, &targetInfo) == 0 && S_ISREG(targetInfo.st_mode) &&
              !(targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino) &&
              ::ftruncate(target, 0) == 0 && copyContents(source, target);
  if (done) {
    ::fchmod(target, sourceInfo.st_mode & 07777);
    struct timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    ::futimens(target, times);
  }
  ::close(source);
  if (::close(target) != 0) done = false;
  return done;
}

bool HFileName::platformRemove(const char* path) { return ::unlink(path) == 0; }
