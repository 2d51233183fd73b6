#pragma once

#include <memory>

#include "dbengine/sql/HEngineDatabase.h"
#include "dbengine/sql/HEngineOptions.h"
#include "foundation/containers/HPtrArray.h"
#include "foundation/text/HString.h"

class HTesselDatabase;

// One database file opened by the engine in this process, with the
// connections that share it.
class HOpenDatabase {
 public:
  // Opens (and when it is missing and the mode allows, creates) the file
  // at the full path.
  HOpenDatabase(const HString& fullPath, int readOnly);
  // Ends the session of every connection left and detaches it, closes the
  // file, then deletes the connections.
  ~HOpenDatabase();
  HOpenDatabase(const HOpenDatabase&) = delete;
  HOpenDatabase& operator=(const HOpenDatabase&) = delete;

  // Null when the file was missing or could not be created.
  HEngineDatabase* engine() const { return engine_.get(); }
  bool isOpen() const { return engine_ && engine_->isOpen(); }
  const HString& path() const { return path_; }
  HPtrArray<HTesselDatabase>& connections() { return connections_; }

  // The path text under which opens of one file meet: the full path with
  // "." and ".." resolved; null or empty in, empty out.
  static HString fullPathOf(const char* path);
  // Whether two full paths name the same file (case is ignored where the
  // file system ignores it).
  static bool samePath(const char* a, const char* b);

 private:
  // Before the engine, which refers to them.
  HEngineOptions options_;
  HString path_;
  std::unique_ptr<HEngineDatabase> engine_;
  HPtrArray<HTesselDatabase> connections_;
};
