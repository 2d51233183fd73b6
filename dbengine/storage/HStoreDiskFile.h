#pragma once

#include <cstdint>

#include "dbengine/storage/HStoreFile.h"

// The page store's file on disk, read and written at explicit offsets (one
// system call per page, no seek beside it). Offsets stay within 31 bits, as
// the format's disk pages do; anything beyond is refused, never cut.
class HStoreDiskFile : public HStoreFile {
 public:
  // Opens an existing file: read-only lets others read and write it,
  // read-write lets others only read.
  HStoreDiskFile(const char* path, bool readOnly);
  ~HStoreDiskFile() override;
  HStoreDiskFile(const HStoreDiskFile&) = delete;
  HStoreDiskFile& operator=(const HStoreDiskFile&) = delete;

  bool isOpen() override;
  std::int64_t size() override;
  int readAt(std::int64_t offset, void* buffer, int count) override;
  int writeAt(std::int64_t offset, const void* buffer, int count) override;
  bool flush() override;
  void pause(int milliseconds) override;

 private:
  struct HandleCell;
  static HandleCell* platformOpen(const char* path, bool readOnly);
  static void platformClose(HandleCell* cell);
  static std::int64_t platformSize(HandleCell* cell);
  // The bytes transferred, short only at the end of the file or on failure.
  static int platformRead(HandleCell* cell, std::int64_t offset, void* buffer, int count);
  static int platformWrite(HandleCell* cell, std::int64_t offset, const void* buffer, int count);
  static bool platformFlush(HandleCell* cell);

  HandleCell* handle_ = nullptr;
  bool readOnly_;
};
