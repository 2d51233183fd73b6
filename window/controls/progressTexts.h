#pragma once

#include <cstdint>

#include "foundation/text/HString.h"

// The texts of the progress dialog's labels (English only, as the dialog
// has always shown them): the counts right-aligned in 11 characters and the
// times as hh:mm:ss.
HString progressCurrentText(std::int32_t current);
HString progressTotalText(std::int32_t total);
HString progressElapsedText(std::int64_t elapsedMilliseconds);
HString progressEstimatedText(std::int64_t remainingMilliseconds);

// The time still to go when elapsed milliseconds brought current of total:
// elapsed * (total - current) / current, truncated; -1 while current is 0,
// when there is nothing to estimate from.
std::int64_t progressRemainingMilliseconds(std::int64_t elapsedMilliseconds, std::int32_t total, std::int32_t current);
