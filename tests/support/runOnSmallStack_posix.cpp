/*
 * Starts a joinable thread with the requested stack size and reports whether it started.
 */
#include "tests/support/runOnSmallStack.h"

#include <pthread.h>

namespace {
void* runWork(void* argument) {
  (*static_cast<const std::function<void()>*>(argument))();
  return nullptr;
}
}  // namespace

bool runOnSmallStack(std::size_t stackBytes, const std::function<void()>& work) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  // Fails for sizes below the system minimum, and then no thread is created.
  bool started = pthread_attr_setstacksize(&attributes, stackBytes) == 0;
  pthread_t thread;
  // Passing the caller's work by address holds because the join below outlasts its use.
  started = started && pthread_create(&thread, &attributes, runWork, const_cast<std::function<void()>*>(&work)) == 0;
  pthread_attr_destroy(&attributes);
  if (started) pthread_join(thread, nullptr);
  return started;
}
