#pragma once

// The call queues wake the user-interface thread by posting a message to the
// main window (or the last open dialog). Windows belong to the window
// framework, which sits above this library, so the queues reach it through
// one hook that the framework installs at start-up.

// The messages the window and dialog procedures answer.
constexpr unsigned kRunDeferredMessage = 0x40C;     // run the deferred calls
constexpr unsigned kRunThreadCallsMessage = 0x40D;  // drain the cross-thread queue

using HCallQueuePoster = void (*)(unsigned message);

// Installs the framework's postToMainWindow; null removes it. Any thread may
// post, so the hook is read atomically.
void setCallQueuePoster(HCallQueuePoster poster);

// Posts the message through the hook. Without a hook (no window framework,
// no window yet) nothing is posted and the work waits in its queue until the
// next run or drain.
void postCallQueueMessage(unsigned message);
