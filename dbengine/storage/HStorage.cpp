#include "dbengine/storage/HStorage.h"

#include "foundation/text/HTextSink.h"

HStorage::HStorage(HTextSink* messages) : messages(messages != nullptr ? messages : &nullSink()) {}

HStorage::~HStorage() = default;

void HStorage::attach(std::unique_ptr<HAllocManager> manager) {
  alloc = std::move(manager);
  wordsPerPage = alloc != nullptr ? alloc->wordsPerPage() : 0;
}

int HStorage::flush() { return alloc != nullptr ? alloc->flush() : 0; }
