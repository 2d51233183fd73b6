#pragma once

#include <memory>

#include "dbengine/storage/HAllocManager.h"
#include "dbengine/storage/HDecodedKeyCache.h"

class HTextSink;

// The storage handle that every engine layer passes to the storage
// operations: the allocation manager of the open file, the message buffer
// that storage messages go to, and W, the words per page.
class HStorage {
 public:
  explicit HStorage(HTextSink* messages);
  virtual ~HStorage();
  HStorage(const HStorage&) = delete;
  HStorage& operator=(const HStorage&) = delete;

  // Takes the manager of a newly opened or created file; W follows it.
  void attach(std::unique_ptr<HAllocManager> manager);
  int flush();

  // Before the manager, which tells it of changes, so that it outlives it.
  // Kept only for files opened for writing: a file that others may write
  // meanwhile is read from its pages each time.
  HDecodedKeyCache keyCache;
  std::unique_ptr<HAllocManager> alloc;
  HTextSink* messages;
  int wordsPerPage = 0;
};
