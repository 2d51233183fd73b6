#pragma once

#include <memory>

#include "dbengine/storage/HPageFileOptions.h"

class HCacheManager;
class HTextSink;

// Lays out the empty allocation structure of a new database file: the
// master page, the index page and the first page-index page.
class HFileStructureCreator {
 public:
  explicit HFileStructureCreator(HTextSink& messages);
  // Deletes a page store that it still holds.
  ~HFileStructureCreator();
  HFileStructureCreator(const HFileStructureCreator&) = delete;
  HFileStructureCreator& operator=(const HFileStructureCreator&) = delete;

  // 1 or 0; on failure no file is left behind.
  // The settling pauses of the page store come from `settings`.
  int create(const char* path, int exponent, const HPageFileOptions& settings);
  // Lays the structure out in a new file's page store and commits it; the
  // creator holds the store until it is destroyed.
  int layOut(std::unique_ptr<HCacheManager> store);

 private:
  HTextSink& messages_;
  std::unique_ptr<HCacheManager> store_;
};
