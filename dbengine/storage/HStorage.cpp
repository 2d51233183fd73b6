/*
 * Swaps the open file's allocation manager and keeps the key cache and page size in step.
 */
#include "dbengine/storage/HStorage.h"

#include "foundation/text/HTextSink.h"

HStorage::HStorage(HTextSink* messages) : messages(messages != nullptr ? messages : &nullSink()) {}

HStorage::~HStorage() = default;

void HStorage::attach(std::unique_ptr<HAllocManager> manager) {
  // Detached first, so the old manager reports nothing while it is destroyed below.
  if (alloc != nullptr) alloc->setWatcher(nullptr);
  keyCache.forgetAll();
  alloc = std::move(manager);
  if (alloc != nullptr && !alloc->readOnly()) alloc->setWatcher(&keyCache);
  wordsPerPage = alloc != nullptr ? alloc->wordsPerPage() : 0;
}

int HStorage::flush() { return alloc != nullptr ? alloc->flush() : 0; }
