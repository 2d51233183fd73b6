#pragma once

// The busy pump: during long work on the user-interface thread it runs
// what is queued without letting the user act. Paint messages and the
// framework's private messages are dispatched; keyboard and mouse input and
// timer ticks are dropped. A WM_QUIT it takes is posted again, so the
// outer loop still ends. Returns 0 once the queue is empty.
int pumpMessages();
// The name long-running work calls it by.
void processPendingMessages();
