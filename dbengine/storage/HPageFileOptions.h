#pragma once

#include <cstdint>

// What a data file is opened with: read by the page cache and the allocation
// manager, filled by the engine front end.
struct HPageFileOptions {
  std::int32_t cacheSlots = 10;
  // Pages added to the file at a time when it must grow (at most W-2).
  std::int32_t growthPages = 128;
  std::int32_t readOnly = 0;
  // 1: the allocation manager counts locks per element.
  std::int32_t lockTracking = 1;
  // Pauses that give the operating system time to settle the file after it
  // grew and after a commit; tests set them to 0.
  std::int32_t growthPauseMilliseconds = 100;
  std::int32_t commitPauseMilliseconds = 300;
};
