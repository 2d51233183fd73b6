#pragma once

#include <time.h>

#include <cstddef>

// The POSIX side of HKernelHandle: every handle points at one of these, so a
// wait need not know what kind of object it waits on. Only the POSIX platform
// files include this header.
class HPosixWaitable {
 public:
  virtual ~HPosixWaitable() = default;
  // Negative time-out: forever. True when the object became signalled.
  virtual bool wait(int timeoutMs) = 0;
};

// Milliseconds left until a deadline on the monotonic clock, taken when the
// wait starts, so that spurious wake-ups do not stretch the time-out.
class HPosixDeadline {
 public:
  explicit HPosixDeadline(int timeoutMs);
  bool forever() const { return forever_; }
  // Milliseconds left, 0 once the deadline passed.
  long long remaining() const;

 private:
  bool forever_;
  long long end_;
};

// The monotonic clock's time the given milliseconds from now, for the
// pthread calls that wait until an absolute time.
timespec monotonicTimeAfter(int milliseconds);

// A block of shared memory that every process opening the same kind and name
// maps, the POSIX stand-in for a named Windows kernel object.
//
// Each segment lives in a shm_open file whose name is derived from kind and
// name. Every open handle holds a shared flock on the file; the last handle
// to close finds it can take the lock exclusively and removes the name, so
// the object disappears with its last user as on Windows, and a crashed
// process never leaves a lock behind (the kernel drops its flocks). Opening
// and closing are serialised by an exclusive flock on one fixed lock file
// (plus an in-process mutex, since flocks of one open file do not exclude
// the threads of one process), so no one can open a segment while its last
// user removes it. Names still open when the process exits are given up the
// same way. Only a process killed outright leaves its names behind; the next
// process to use such a name takes the segment over. The segment is initialised by the opener that finds it
// empty or not stamped with the current layout (a creator that died half way).
class HNamedSegment {
 public:
  using Initialiser = void (*)(void* memory);

  HNamedSegment() = default;
  ~HNamedSegment() { close(); }
  HNamedSegment(const HNamedSegment&) = delete;
  HNamedSegment& operator=(const HNamedSegment&) = delete;

  // A null name gives private memory of this process. The first 4 bytes of
  // the memory hold the stamp; the initialiser must leave them alone.
  bool open(const char* kind, const char* name, std::size_t size, unsigned stamp, Initialiser init);
  void close();
  void* memory() const { return memory_; }
  // At process exit: gives up the name (removing it when this process is
  // its last user) but keeps the memory mapped.
  void releaseNameAtExit();

 private:
  void* memory_ = nullptr;
  std::size_t size_ = 0;
  int fd_ = -1;
  char* path_ = nullptr;
};
