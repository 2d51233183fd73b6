#pragma once

#include <cstdint>
#include <memory>

#include "dbengine/storage/HCatalogRowCache.h"
#include "dbengine/storage/HPageFileOptions.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/systemCatalog.h"

class HCacheManager;
class HTextSink;
class HValueArray;
struct HSessionRecord;
struct HSnapshotRef;

// An open database file seen through its system catalog: the storage
// handle and a copy of the master header taken at open, which names the
// catalog rows of the system relations and indexes.
class HRelationManager {
 public:
  // Opens an existing file; isOpen() tells whether it worked. The options
  // are not owned and must outlive the manager.
  HRelationManager(const char* path, const HPageFileOptions& options, HTextSink* messages);
  // The same over a page store the caller opened.
  HRelationManager(std::unique_ptr<HCacheManager> store, const HPageFileOptions& options, HTextSink* messages);
  // Deletes the allocation manager without committing.
  virtual ~HRelationManager();
  HRelationManager(const HRelationManager&) = delete;
  HRelationManager& operator=(const HRelationManager&) = delete;

  bool isOpen() const { return storage.alloc != nullptr; }
  std::uint32_t header(int word) const { return header_[word]; }
  std::uint32_t state() const { return header_[kMasterStateWord] & kMasterStateMask; }
  // The DB$TABLES row of system relation r and the DB$INDICE row of system
  // index i.
  std::uint32_t systemTableRow(int r) const { return header_[kMasterRelationWord + r]; }
  std::uint32_t systemIndexRow(int i) const { return header_[kMasterIndexWord + i]; }
  // The relation of a DB$TABLES row (0 when it cannot be read).
  std::uint32_t relationOf(std::uint32_t tableRow);
  std::uint32_t systemRelationOf(int r) { return relationOf(systemTableRow(r)); }

  // Bits 0-1 of master word 0; reaches the disk with the next commit.
  int setState(std::uint32_t state);

  int addSession(HSessionRecord& session);
  int removeSession(HSessionRecord& session);

  int addSnapshot(HSnapshotRef& snapshot, const HSessionRecord& session, const HValueArray& types);
  int dropSnapshot(HSnapshotRef& snapshot);
  // Drops every snapshot, then marks the file clean and commits it.
  int dropAllSnapshots();

  HStorage storage;
  // What the system indexes answered; every change to a system relation's
  // rows forgets its part.
  HCatalogRowCache catalogRows;
  // The code of the last failure of a row operation or constraint check (2
  // unique key, 3 integrity, 4 value, 5 locked, 1 limits); 0 otherwise.
  std::int32_t errorCode = 0;

 private:
  void open();

  const HPageFileOptions* options_;
  std::uint32_t header_[kMasterHeaderWords] = {};
};

// Creates a database file with its complete system catalog; 1 or 0, and no
// file is left behind on failure. The storage is left without a manager.
// Only the settling pauses are taken from the settings.
int createDatabase(HStorage& storage, const char* path, int exponent,
                   const HPageFileOptions& settings = HPageFileOptions());
