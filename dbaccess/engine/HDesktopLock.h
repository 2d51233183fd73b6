#pragma once

struct HEngineErrorRecord;
class HMutex;

// The desktop mutex "KEST_HTesselDesktop": it guards the list of open
// databases and every engine call of every connection, in this process and
// in every other that uses the name. It is recursive, so a caller may hold
// it around a series of driver calls.
class HDesktopLock {
 public:
  static HMutex& mutex();
  // One wait; when it fails the record says "System is busy" (code 5).
  static bool lock(HEngineErrorRecord* error);
  // Waits again until the mutex is held: for the calls that must not fail
  // (closing, ending a query, deleting an open database).
  static void lockRetrying();
  static void unlock();
};

// Holds the desktop mutex for a scope.
class HDesktopGuard {
 public:
  explicit HDesktopGuard(HEngineErrorRecord* error) : held_(HDesktopLock::lock(error)) {}
  // Retrying: always ends holding the mutex.
  HDesktopGuard() : held_(true) { HDesktopLock::lockRetrying(); }
  ~HDesktopGuard() {
    if (held_) HDesktopLock::unlock();
  }
  HDesktopGuard(const HDesktopGuard&) = delete;
  HDesktopGuard& operator=(const HDesktopGuard&) = delete;

  bool held() const { return held_; }

 private:
  bool held_;
};
