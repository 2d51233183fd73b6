/*
 * Replaces the file under the page store with a byte vector, so tests can inspect writes, make
 * them fail and replay crashes. A MemoryStoreFile is a handle on a shared MemoryDisk; the disk
 * outlives it and can be given to the next store. For a crash test, copy the image, switch
 * recording on, run the work, and pass the copy with the recorded operations to crashedDisk.
 * findWordWrite supplies the point to stop at.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "dbengine/storage/HStoreFile.h"
#include "dbengine/storage/dataFileFormat.h"

// A disk in memory under the page store: it records every write and flush,
// counts them, and fails writes or flushes on demand.
struct MemoryDisk {
  struct Operation {
    bool flush;
    std::int64_t offset;
    std::vector<std::uint8_t> bytes;
  };

  std::vector<std::uint8_t> image;
  bool recording = false;
  std::vector<Operation> operations;
  // Counts attempts that pass the argument checks, including the one made to fail; `flushes`
  // counts successes only. Both run whether or not recording is on.
  int writes = 0;
  int flushes = 0;
  // The write (counted from 0 in `writes`) that fails, -1 for none.
  int failingWrite = -1;
  bool failFlushes = false;
  int pauses = 0;

  // Builds the six initial pages in memory, 1536 bytes for exponent 8.
  static std::shared_ptr<MemoryDisk> newFile(int exponent) {
    auto disk = std::make_shared<MemoryDisk>();
    const int bytes = dataFile::pageBytes(exponent);
    disk->image.assign(static_cast<std::size_t>(6 * bytes), 0);
    for (std::uint32_t page = 0; page < 6; ++page)
      dataFile::newFilePage(exponent, page, disk->image.data() + page * bytes);
    return disk;
  }

  // Both accessors bypass the counters and the recording. The four bytes must lie inside the
  // image, as nothing checks the offset.
  std::uint32_t word(std::int64_t offset) const { return dataFile::load32(image.data() + offset); }
  void setWord(std::int64_t offset, std::uint32_t value) { dataFile::store32(value, image.data() + offset); }
};

class MemoryStoreFile : public HStoreFile {
 public:
  explicit MemoryStoreFile(std::shared_ptr<MemoryDisk> disk, bool writable = true)
      : disk_(std::move(disk)), writable_(writable) {}

  bool isOpen() override { return true; }
  std::int64_t size() override { return static_cast<std::int64_t>(disk_->image.size()); }
  int readAt(std::int64_t offset, void* buffer, int count) override {
    const std::int64_t size = this->size();
    if (offset < 0 || count <= 0 || offset >= size) return 0;
    // A read across the end is cut short: 256 bytes at offset 1500 of 1536 return 36.
    const int n = static_cast<int>(std::min<std::int64_t>(count, size - offset));
    std::memcpy(buffer, disk_->image.data() + offset, static_cast<std::size_t>(n));
    return n;
  }
  int writeAt(std::int64_t offset, const void* buffer, int count) override {
    if (!writable_ || offset < 0 || count <= 0) return 0;
    // The counter moves on even when the write fails, so a retry succeeds. To fail the next write,
    // set failingWrite to the current value of `writes`.
    if (disk_->writes++ == disk_->failingWrite) return 0;
    const std::size_t end = static_cast<std::size_t>(offset + count);
    // A write past the end fills the gap with zeros.
    if (disk_->image.size() < end) disk_->image.resize(end, 0);
    std::memcpy(disk_->image.data() + offset, buffer, static_cast<std::size_t>(count));
    if (disk_->recording) {
      const auto* bytes = static_cast<const std::uint8_t*>(buffer);
      disk_->operations.push_back({false, offset, std::vector<std::uint8_t>(bytes, bytes + count)});
    }
    return count;
  }
  bool flush() override {
    if (!writable_ || disk_->failFlushes) return false;
    ++disk_->flushes;
    if (disk_->recording) disk_->operations.push_back({true, 0, {}});
    return true;
  }
  // Counts the call without waiting, which keeps tests fast.
  void pause(int) override { ++disk_->pauses; }

 private:
  std::shared_ptr<MemoryDisk> disk_;
  bool writable_;
};

// The disk as a crash would leave it: `base` with the first `count` recorded
// operations applied in full.
inline std::shared_ptr<MemoryDisk> crashedDisk(const std::vector<std::uint8_t>& base,
                                               const std::vector<MemoryDisk::Operation>& operations,
                                               std::size_t count) {
  auto disk = std::make_shared<MemoryDisk>();
  disk->image = base;
  for (std::size_t i = 0; i < count && i < operations.size(); ++i) {
    const MemoryDisk::Operation& op = operations[i];
    // A flush changes no bytes but still uses up one of the `count` operations.
    if (op.flush) continue;
    const std::size_t end = static_cast<std::size_t>(op.offset) + op.bytes.size();
    if (disk->image.size() < end) disk->image.resize(end, 0);
    std::memcpy(disk->image.data() + op.offset, op.bytes.data(), op.bytes.size());
  }
  return disk;
}

// The index of the first recorded write of exactly this 32-bit value at this
// offset, or the count of operations when there is none.
inline std::size_t findWordWrite(const std::vector<MemoryDisk::Operation>& operations, std::int64_t offset,
                                 std::uint32_t value) {
  // Passed to crashedDisk as count, the result stops just before this write; one more includes it.
  for (std::size_t i = 0; i < operations.size(); ++i) {
    const MemoryDisk::Operation& op = operations[i];
    if (!op.flush && op.offset == offset && op.bytes.size() == 4 && dataFile::load32(op.bytes.data()) == value)
      return i;
  }
  return operations.size();
}
