#pragma once

#include <memory>

#include "dbengine/storage/HStoreFile.h"

class HFile;

// The page store's file on disk, through the foundation's HFile. Offsets are
// those HFile addresses (31 bits); anything beyond is refused, never cut.
class HStoreDiskFile : public HStoreFile {
 public:
  // Opens an existing file: read-only lets others read and write it,
  // read-write lets others only read.
  HStoreDiskFile(const char* path, bool readOnly);
  ~HStoreDiskFile() override;

  bool isOpen() override;
  std::int64_t size() override;
  int readAt(std::int64_t offset, void* buffer, int count) override;
  int writeAt(std::int64_t offset, const void* buffer, int count) override;
  bool flush() override;
  void pause(int milliseconds) override;

 private:
  std::unique_ptr<HFile> file_;
  bool readOnly_;
};
