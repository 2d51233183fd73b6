#include "dbaccess/engine/HDesktopLock.h"

#include "dbaccess/engine/HEngineErrorRecord.h"
#include "foundation/process/HMutex.h"
#include "foundation/process/HProgram.h"
#include "foundation/text/langText.h"

namespace {
constexpr int kBusyCode = 5;
constexpr int kRetryPauseMs = 10;
}  // namespace

HMutex& HDesktopLock::mutex() {
  static HMutex desktop("KEST_HTesselDesktop", -1);
  return desktop;
}

bool HDesktopLock::lock(HEngineErrorRecord* error) {
  if (mutex().lock()) return true;
  if (error) error->set(langText("System is busy\n", "Система занята\n"), kBusyCode);
  return false;
}

void HDesktopLock::lockRetrying() {
  // A mutex the system refused to make can never be taken; waiting for it
  // would hang the program's exit.
  if (!mutex().hasHandle()) return;
  while (!mutex().lock()) HProgram::sleep(kRetryPauseMs);
}

void HDesktopLock::unlock() { mutex().unlock(); }
