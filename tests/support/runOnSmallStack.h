#pragma once

#include <cstddef>
#include <functional>

// Runs the work on a thread of its own whose stack has the given size and
// waits for it to end. Worker threads have small stacks, so code that
// recurses once per item fails here instead of in a worker. False when the
// thread could not be started; the work has not run then.
bool runOnSmallStack(std::size_t stackBytes, const std::function<void()>& work);
