#include "foundation/process/HMutex.h"

#include "foundation/text/heapStrings.h"

// The platform files create and release handle_; the name and time-out are
// the same everywhere.
namespace hmutex_platform {
void* create(const char* name);
void destroy(void* handle);
}  // namespace hmutex_platform

HMutex::HMutex(const char* name, int timeoutMs)
    : handle_(hmutex_platform::create(name)), name_(strDup(name)), timeout_(timeoutMs) {}

HMutex::~HMutex() {
  if (handle_) hmutex_platform::destroy(handle_);
  delete[] name_;
}
