#pragma once

#include <vector>

class HTimer;

// Timer ids of the user-interface thread: the index of a timer in the
// table. Id 0 is never handed out, and a freed id is the first to be taken
// again. User-interface thread only.
class HTimerTable {
 public:
  static HTimerTable& instance();
  HTimerTable() = default;
  HTimerTable(const HTimerTable&) = delete;
  HTimerTable& operator=(const HTimerTable&) = delete;

  // The lowest free id from 1 up, now held by the timer.
  int allocate(HTimer* timer);
  // Frees the id when it is held by that timer.
  void release(int id, const HTimer* timer);
  // The timer holding the id, null for a free or unknown id (a timer
  // destroyed while its WM_TIMER was queued).
  HTimer* at(int id) const { return id > 0 && id < static_cast<int>(timers_.size()) ? timers_[id] : nullptr; }

 private:
  std::vector<HTimer*> timers_;
};
