#pragma once

#include <cstdint>

// Told by the allocation manager of every element that is allocated, marked
// changed or freed, so that what was read from it can be forgotten.
class HElementWatcher {
 public:
  virtual ~HElementWatcher() = default;
  virtual void elementChanged(std::uint32_t address) = 0;
};
