#pragma once

#include <cstdint>

#include "dbengine/storage/HPageFileOptions.h"

// The options of one open database. The engine object refers to them and
// must not outlive them.
struct HEngineOptions {
  // 1: ending a session commits its open transaction; 0 rolls it back.
  std::int32_t commitOnClose = 0;
  HPageFileOptions pageFile;
};
