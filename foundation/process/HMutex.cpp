/*
 * Ties the platform's mutex handle to a copy of its name and frees both together.
 */
#include "foundation/process/HMutex.h"

#include "foundation/text/heapStrings.h"

HMutex::HMutex(const char* name, int timeoutMs)
    : handle_(hmutex_platform::create(name)), name_(strDup(name)), timeout_(timeoutMs) {}

HMutex::~HMutex() {
  if (handle_) hmutex_platform::destroy(handle_);
  delete[] name_;
}
