#pragma once

#include <cstdint>

#include "dbaccess/HDatabaseDesktop.h"
#include "dbengine/sql/HEngineSettings.h"

class HOpenDatabase;
class HTesselDatabase;
template <typename T>
class HPtrArray;

// What every database file the driver opens or creates is given: the
// engine's settings and the pauses that let the system settle a file after
// it grew and after a commit (the product's defaults; tests set 0).
struct HTesselSettings {
  HEngineSettings engine;
  std::int32_t growthPauseMilliseconds = 100;
  std::int32_t commitPauseMilliseconds = 300;
};

// The desktop of the engine driver: each database file is opened once per
// process, and every open of it is a new connection (an engine session) on
// that one engine object. Cheap; may live on the stack.
class HTesselDesktop : public HDatabaseDesktop {
 public:
  // The user is the open mode: "READONLY" (any case) opens read-only, any
  // other text or null for reading and writing; a file opened already keeps
  // the mode of its first open. The password is not used. The database is
  // the file's path; a missing file is created unless read-only.
  HDatabase* open(const char* user, const char* password, const char* database) override;
  // Ends the connection's session and detaches it; the file closes with its
  // last connection.
  static void close(HTesselDatabase* connection);

  static HTesselSettings& settings();
  // The open files of this process. Only under the desktop mutex.
  static HPtrArray<HOpenDatabase>& openDatabases();
};
