#pragma once

class HCallback;

// Where notification hands the calls it wants run later from the message
// loop. The deferred-call queue installs its add operation here; until one
// is installed, posted messages simply wait in the posted queue (see
// deliverPostedMessages) and calls for subscribers are dropped, because
// nothing would ever run them.
using HDeferredCallHook = void (*)(HCallback* call);

// Returns the hook that was installed before; null uninstalls.
HDeferredCallHook setDeferredCallHook(HDeferredCallHook hook);
// Hands the call (ownership included) to the installed hook, or deletes it
// when there is none.
void deferCall(HCallback* call);
