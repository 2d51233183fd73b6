#pragma once

#include <cstdint>

// What every database a process opens or creates is given.
struct HEngineSettings {
  std::uint32_t cacheSlots = 1024;
  // New files get pages of 1 << 10 bytes.
  std::uint16_t pageSizeExponent = 10;
  // 0: the allocation manager keeps no per-element lock counters.
  std::uint32_t lockTracking = 0;
};

HEngineSettings& defaultEngineSettings();
