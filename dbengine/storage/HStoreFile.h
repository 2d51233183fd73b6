#pragma once

#include <cstdint>

// The file under the page store: positioned reads and writes, flushes and
// the settling pause. The page store reaches the disk only through this, so
// a test can put a layer here that records, loses or tears writes.
class HStoreFile {
 public:
  virtual ~HStoreFile();

  virtual bool isOpen() = 0;
  // Bytes in the file; -1 when unknown.
  virtual std::int64_t size() = 0;
  // The bytes transferred; fewer than count (0 included) on failure or at
  // the end of the file.
  virtual int readAt(std::int64_t offset, void* buffer, int count) = 0;
  virtual int writeAt(std::int64_t offset, const void* buffer, int count) = 0;
  // Everything written so far reaches the disk before this returns true.
  virtual bool flush() = 0;
  // Waits, giving the operating system time to settle the file. The file
  // stays open throughout, so no second writer can take it in between;
  // durability comes from flush alone.
  virtual void pause(int milliseconds) = 0;
};
