/*
 * Keeps one process-wide hook; deferCall gives a non-null call to it or deletes the call, so the
 * caller must not use it afterwards.
 */
#include "foundation/notify/deferredCallHook.h"

#include "foundation/notify/HCallback.h"

namespace {
HDeferredCallHook installedHook = nullptr;
}  // namespace

HDeferredCallHook setDeferredCallHook(HDeferredCallHook hook) {
  HDeferredCallHook previous = installedHook;
  installedHook = hook;
  return previous;
}

void deferCall(HCallback* call) {
  if (!call) return;
  if (installedHook) {
    installedHook(call);
  } else {
    delete call;
  }
}
