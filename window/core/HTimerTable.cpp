/*
 * Hands out timer ids from one shared table, filling the lowest gap before growing.
 */
#include "window/core/HTimerTable.h"

HTimerTable& HTimerTable::instance() {
  static HTimerTable table;
  return table;
}

int HTimerTable::allocate(HTimer* timer) {
  // Occupies slot 0, so ids start at 1.
  if (timers_.empty()) timers_.push_back(nullptr);
  std::size_t id = 1;
  while (id < timers_.size() && timers_[id]) ++id;
  if (id == timers_.size()) {
    timers_.push_back(timer);
  } else {
    timers_[id] = timer;
  }
  return static_cast<int>(id);
}

void HTimerTable::release(int id, const HTimer* timer) {
  // Without the test for null, a null timer would match at()'s null for an unknown id and write
  // outside the table.
  if (at(id) == timer && timer) timers_[id] = nullptr;
}
