#pragma once

// Whether the busy pump dispatches a message it takes from the queue: the
// framework's private messages and everything else from WM_USER up, and the
// paint messages, so windows stay drawn. Input, timers and WM_QUIT are not.
bool pumpDispatches(unsigned message);
