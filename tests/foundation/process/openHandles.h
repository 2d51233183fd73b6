#pragma once

// How many operating-system handles (Windows) or file descriptors (POSIX)
// the test process holds.
int openHandleCount();
