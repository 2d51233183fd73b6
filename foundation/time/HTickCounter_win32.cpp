#include "foundation/time/HTickCounter.h"

#include <windows.h>
// mmsystem.h needs the Windows types first.
#include <mmsystem.h>

struct HTickCounter::Timer {
  UINT id;

  static void CALLBACK onTimer(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    reinterpret_cast<HTickCounter*>(user)->tick();
  }
};

namespace {
// The timer resolution is raised once for all live counters and restored
// when the last one goes.
int liveCounters = 0;
UINT sharedPeriod = 0;  // ms; 0 when the capabilities could not be read
}  // namespace

HTickCounter::HTickCounter() {
  if (liveCounters++ == 0) {
    TIMECAPS caps;
    sharedPeriod = 0;
    if (timeGetDevCaps(&caps, sizeof caps) == TIMERR_NOERROR) {
      UINT period = caps.wPeriodMin < 1 ? 1 : caps.wPeriodMin;
      if (period > caps.wPeriodMax) period = caps.wPeriodMax;
      sharedPeriod = period;
      timeBeginPeriod(sharedPeriod);
    }
  }
  if (sharedPeriod == 0) return;
  // Synchronous kill: no callback can touch the counter after its destructor.
  UINT id = timeSetEvent(sharedPeriod, 0, Timer::onTimer, reinterpret_cast<DWORD_PTR>(this),
                         TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
  if (id == 0) return;
  timer_ = new Timer{id};
  periodMicroseconds_ = static_cast<int>(sharedPeriod) * 1000;
}

HTickCounter::~HTickCounter() {
  if (timer_) {
    timeKillEvent(timer_->id);
    delete timer_;
  }
  if (--liveCounters == 0 && sharedPeriod != 0) {
    timeEndPeriod(sharedPeriod);
    sharedPeriod = 0;
  }
}
