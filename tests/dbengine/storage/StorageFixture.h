#pragma once

#include <memory>
#include <string>

#include "MemoryDisk.h"
#include "dbengine/storage/HAllocManager.h"
#include "dbengine/storage/HCacheManager.h"
#include "dbengine/storage/HFileStructureCreator.h"
#include "dbengine/storage/HStorage.h"
#include "foundation/text/HStringBuilder.h"

// A database with an empty allocation structure on a disk in memory, opened
// through the allocation manager into a storage handle.
struct TestDatabase {
  explicit TestDatabase(int exponent = 10, bool lockTracking = true, int cacheSlots = 10, int growthPages = 128)
      : disk(MemoryDisk::newFile(exponent)), storage(&messages) {
    options.cacheSlots = cacheSlots;
    options.growthPages = growthPages;
    options.lockTracking = lockTracking ? 1 : 0;
    options.growthPauseMilliseconds = 0;
    options.commitPauseMilliseconds = 0;
    HFileStructureCreator creator(messages);
    created = creator.layOut(openStore());
    reopen();
  }

  std::unique_ptr<HCacheManager> openStore() {
    return std::make_unique<HCacheManager>(std::make_unique<MemoryStoreFile>(disk), options, messages);
  }
  // Drops the manager without committing and opens the disk again.
  void reopen() {
    storage.attach(nullptr);
    storage.attach(std::make_unique<HAllocManager>(openStore(), options, messages));
  }
  HAllocManager& alloc() { return *storage.alloc; }
  int w() const { return storage.wordsPerPage; }
  bool said(const char* text) const { return std::string(messages.text()).find(text) != std::string::npos; }

  std::shared_ptr<MemoryDisk> disk;
  HPageFileOptions options;
  HStringBuilder messages;
  HStorage storage;
  int created = 0;
};
