#include "foundation/notify/HDeferredCalls.h"

#include "foundation/notify/HCallback.h"
#include "foundation/notify/callQueueMessages.h"
#include "foundation/notify/deferredCallHook.h"

namespace {
void addDeferred(HCallback* call) { HDeferredCalls::instance().add(call); }

// Notification hands its later work over through the hook; installing it at
// start-up (and again on first use, in case this file's statics run late)
// keeps it from dropping calls made before anyone asked for the queue.
[[maybe_unused]] const bool hookInstalled = (setDeferredCallHook(addDeferred), true);
}  // namespace

HDeferredCalls::HDeferredCalls() : calls_(HPtrArrayBase::kOwning, 10, 10) {}

HDeferredCalls& HDeferredCalls::instance() {
  // Never destroyed: calls may still be added while other statics go.
  static HDeferredCalls* calls = [] {
    setDeferredCallHook(addDeferred);
    return new HDeferredCalls;
  }();
  return *calls;
}

void HDeferredCalls::add(HCallback* call) {
  calls_.add(call);
  postCallQueueMessage(kRunDeferredMessage);
}

void HDeferredCalls::runAll() {
  while (calls_.count() > 0) {
    HCallback* call = calls_.removeAt(0);
    if (call) call->invoke();
    delete call;
  }
}
