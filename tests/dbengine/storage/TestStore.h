#pragma once

#include <memory>
#include <string>

#include "MemoryDisk.h"
#include "dbengine/storage/HCacheManager.h"
#include "foundation/text/HStringBuilder.h"

inline HPageFileOptions testOptions(int slots = 10, int growth = 128, bool readOnly = false) {
  HPageFileOptions options;
  options.cacheSlots = slots;
  options.growthPages = growth;
  options.readOnly = readOnly ? 1 : 0;
  options.growthPauseMilliseconds = 0;
  options.commitPauseMilliseconds = 0;
  return options;
}

// A page store over a disk in memory, with its options and messages.
struct TestStore {
  explicit TestStore(std::shared_ptr<MemoryDisk> d, HPageFileOptions o = testOptions())
      : disk(std::move(d)),
        options(o),
        cache(std::make_unique<MemoryStoreFile>(disk, options.readOnly == 0), options, messages) {}
  std::string text() const { return messages.text(); }
  bool said(const char* message) const { return text().find(message) != std::string::npos; }

  std::shared_ptr<MemoryDisk> disk;
  HPageFileOptions options;
  HStringBuilder messages;
  HCacheManager cache;
};

// Writes `value` over a whole locked page and marks it dirty.
inline bool writePattern(HCacheManager& cache, std::uint32_t page, std::uint8_t value) {
  std::uint8_t* bytes = cache.lockPage(page);
  if (!bytes) return false;
  std::memset(bytes, value, static_cast<std::size_t>(cache.pageSize()));
  bool dirty = cache.setDirty(page) == 1;
  return cache.unlockPage(page) == 1 && dirty;
}

// The first byte of a page, or -1 when it cannot be locked.
inline int firstByte(HCacheManager& cache, std::uint32_t page) {
  std::uint8_t* bytes = cache.lockPage(page);
  if (!bytes) return -1;
  int value = bytes[0];
  cache.unlockPage(page);
  return value;
}
