/*
 * Keeps one process-wide record of whether the sockets library runs, so that start can be called
 * repeatedly from several threads and cleanup at exit follows only a successful start.
 */
#include "web/net/HSocketLibrary.h"

#include <mutex>

namespace {
std::mutex& startLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

HSocketLibrary& HSocketLibrary::instance() {
  // Destroyed at exit, which stops the library.
  static HSocketLibrary library;
  return library;
}

HSocketLibrary::~HSocketLibrary() {
  if (started_) platformCleanup();
}

int HSocketLibrary::start() {
  HSocketLibrary& library = instance();
  std::lock_guard<std::mutex> guard(startLock());
  if (library.started_) return 0;
  int result = platformStart();
  // Set only on success, so a failed start is tried again by the next call.
  if (result == 0) library.started_ = true;
  return result;
}

bool HSocketLibrary::started() {
  std::lock_guard<std::mutex> guard(startLock());
  return instance().started_;
}
