/*
 * Holds the engine object of one database file, built from options copied out of the driver's
 * settings, so later changes to the settings do not reach a file already open. A missing file is
 * created first unless the mode is read-only. The destructor detaches the connections while the
 * engine still exists, since ending a session needs it, and deletes them last.
 */
#include "dbaccess/engine/HOpenDatabase.h"

#include "dbaccess/engine/HDesktopLock.h"
#include "dbaccess/engine/HTesselDatabase.h"
#include "dbaccess/engine/HTesselDesktop.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HStorage.h"
#include "foundation/io/HFileName.h"
#include "foundation/text/HStringBuilder.h"

HOpenDatabase::HOpenDatabase(const HString& fullPath, int readOnly)
    : path_(fullPath), connections_(HPtrArrayBase::kOwning, 10, 10) {
  const HTesselSettings& settings = HTesselDesktop::settings();
  options_.commitOnClose = 0;
  options_.pageFile.cacheSlots = static_cast<std::int32_t>(settings.engine.cacheSlots);
  options_.pageFile.lockTracking = static_cast<std::int32_t>(settings.engine.lockTracking);
  options_.pageFile.growthPauseMilliseconds = settings.growthPauseMilliseconds;
  options_.pageFile.commitPauseMilliseconds = settings.commitPauseMilliseconds;
  options_.pageFile.readOnly = readOnly ? 1 : 0;
  if (!HFileName(path_).exists()) {
    // Leaves engine_ null, which isOpen() reports as closed; a failed creation below ends the same
    // way.
    if (readOnly) return;
    HStringBuilder messages;
    HStorage storage(&messages);
    if (!createDatabase(storage, path_.text(), settings.engine.pageSizeExponent, options_.pageFile)) return;
  }
  engine_ = std::make_unique<HEngineDatabase>(path_.text(), options_);
}

HOpenDatabase::~HOpenDatabase() {
  {
    HDesktopGuard guard;
    if (engine_) {
      for (int i = 0; i < connections_.count(); ++i) connections_.at(i)->detach(*engine_);
      engine_.reset();
    }
  }
  // Detached, the connections do not close themselves again.
  connections_.clear();
}
