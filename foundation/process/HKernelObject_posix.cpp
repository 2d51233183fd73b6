#include "foundation/process/HKernelObject_posix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "foundation/process/HKernelObject.h"

namespace {
long long monotonicMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Windows object names may hold any character but the backslash; shm names
// allow no slash and should stay printable, so everything but letters and
// digits is written as %hh.
std::string segmentPath(const char* kind, const char* name) {
  std::string path = "/morvanta-";
  path += kind;
  path += '-';
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
    if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9')) {
      path += static_cast<char>(*p);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", *p);
      path += escaped;
    }
  }
  return path;
}

std::mutex& namespaceMutex() {
  static std::mutex mutex;
  return mutex;
}

// Held exclusively around every open and close of a named segment.
class NamespaceLock {
 public:
  NamespaceLock() : guard_(namespaceMutex()) {
    static int fd = shm_open("/morvanta-namespace.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    fd_ = fd;
    if (fd_ >= 0) {
      while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~NamespaceLock() {
    if (fd_ >= 0) flock(fd_, LOCK_UN);
  }
  bool held() const { return fd_ >= 0; }

 private:
  std::lock_guard<std::mutex> guard_;
  int fd_;
};

// Named segments open in this process. Objects that live until the process
// ends (the call queues' mutexes, a mutex its owner never unlocked) are
// never closed, so at exit every name still held here is removed when this
// process is its last user, as Windows drops an object with its last handle.
struct OpenSegments {
  std::mutex guard;
  std::set<HNamedSegment*> segments;
};
OpenSegments& openSegments() {
  static OpenSegments* open = new OpenSegments;  // reachable until the very end
  return *open;
}

void removeNamesAtExit();

void registerSegment(HNamedSegment* segment) {
  static const bool sweepRegistered = (std::atexit(removeNamesAtExit), true);
  (void)sweepRegistered;
  std::lock_guard<std::mutex> guard(openSegments().guard);
  openSegments().segments.insert(segment);
}

void unregisterSegment(HNamedSegment* segment) {
  std::lock_guard<std::mutex> guard(openSegments().guard);
  openSegments().segments.erase(segment);
}

std::uint32_t loadStamp(void* memory) {
  return reinterpret_cast<std::atomic<std::uint32_t>*>(memory)->load(std::memory_order_acquire);
}
void storeStamp(void* memory, std::uint32_t stamp) {
  reinterpret_cast<std::atomic<std::uint32_t>*>(memory)->store(stamp, std::memory_order_release);
}
}  // namespace

HPosixDeadline::HPosixDeadline(int timeoutMs)
    : forever_(timeoutMs < 0), end_(timeoutMs < 0 ? 0 : monotonicMs() + timeoutMs) {}

long long HPosixDeadline::remaining() const {
  long long left = end_ - monotonicMs();
  return left > 0 ? left : 0;
}

bool HNamedSegment::open(const char* kind, const char* name, std::size_t size, unsigned stamp, Initialiser init) {
  close();
  if (!name) {
    memory_ = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory_ == MAP_FAILED) {
      memory_ = nullptr;
      return false;
    }
    size_ = size;
    init(memory_);
    storeStamp(memory_, stamp);
    return true;
  }
  std::string path = segmentPath(kind, name);
  if (path.size() > 250) return false;
  NamespaceLock lock;
  if (!lock.held()) return false;
  int fd = shm_open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat status;
  if (flock(fd, LOCK_SH) != 0 || fstat(fd, &status) != 0) {
    ::close(fd);
    return false;
  }
  bool fresh = status.st_size == 0;
  if (fresh && ftruncate(fd, static_cast<off_t>(size)) != 0) {
    ::close(fd);
    return false;
  }
  if (!fresh && status.st_size < static_cast<off_t>(size)) {
    ::close(fd);
    return false;
  }
  void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    ::close(fd);
    return false;
  }
  if (loadStamp(memory) != stamp) {
    init(memory);
    storeStamp(memory, stamp);
  }
  memory_ = memory;
  size_ = size;
  fd_ = fd;
  path_ = new char[path.size() + 1];
  std::memcpy(path_, path.c_str(), path.size() + 1);
  registerSegment(this);
  return true;
}

void HNamedSegment::releaseNameAtExit() {
  if (fd_ < 0) return;
  // The sweep closes every handle it has visited, so the last of this
  // process's handles of a name gets the exclusive lock unless another
  // process still holds the name.
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) shm_unlink(path_);
  ::close(fd_);
  // The memory stays mapped for whoever still uses it while the process ends.
  fd_ = -1;
}

namespace {
void removeNamesAtExit() {
  NamespaceLock lock;
  if (!lock.held()) return;
  std::lock_guard<std::mutex> guard(openSegments().guard);
  for (HNamedSegment* segment : openSegments().segments) segment->releaseNameAtExit();
  openSegments().segments.clear();
}
}  // namespace

void HNamedSegment::close() {
  if (!memory_) return;
  unregisterSegment(this);
  if (fd_ < 0) {
    munmap(memory_, size_);
  } else {
    NamespaceLock lock;
    munmap(memory_, size_);
    // Only the last user gets the exclusive lock; no one can be opening now.
    if (lock.held() && flock(fd_, LOCK_EX | LOCK_NB) == 0) shm_unlink(path_);
    ::close(fd_);
  }
  delete[] path_;
  memory_ = nullptr;
  path_ = nullptr;
  fd_ = -1;
  size_ = 0;
}

bool waitForKernelHandle(HKernelHandle handle, int timeoutMs) {
  return handle && static_cast<HPosixWaitable*>(handle)->wait(timeoutMs);
}

bool waitForAllKernelHandles(const HKernelHandle* handles, int count) {
  // Waiting forever for all is waiting for each in turn.
  for (int i = 0; i < count; ++i) {
    if (!waitForKernelHandle(handles[i], -1)) return false;
  }
  return true;
}

void sleepMilliseconds(int ms) {
  if (ms < 0) {
    for (;;) pause();
  }
  timespec delay{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
  }
}

timespec monotonicTimeAfter(int milliseconds) {
  timespec until;
  clock_gettime(CLOCK_MONOTONIC, &until);
  until.tv_sec += milliseconds / 1000;
  until.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
  if (until.tv_nsec >= 1000000000L) {
    until.tv_sec += 1;
    until.tv_nsec -= 1000000000L;
  }
  return until;
}
