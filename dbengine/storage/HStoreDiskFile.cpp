#include "dbengine/storage/HStoreDiskFile.h"

#include <chrono>
#include <climits>
#include <thread>

#include "foundation/io/HFile.h"

HStoreDiskFile::HStoreDiskFile(const char* path, bool readOnly)
    : file_(std::make_unique<HFile>(path, readOnly ? HFile::kRead : HFile::kRead | HFile::kWrite)),
      readOnly_(readOnly) {}

HStoreDiskFile::~HStoreDiskFile() = default;

bool HStoreDiskFile::isOpen() { return file_->isOpen(); }

std::int64_t HStoreDiskFile::size() { return file_->isOpen() ? file_->size() : -1; }

namespace {
bool addressable(std::int64_t offset, int count) {
  return offset >= 0 && count >= 0 && offset + count <= static_cast<std::int64_t>(INT_MAX);
}
}  // namespace

int HStoreDiskFile::readAt(std::int64_t offset, void* buffer, int count) {
  if (!addressable(offset, count)) return 0;
  return file_->readAt(static_cast<int>(offset), buffer, count);
}

int HStoreDiskFile::writeAt(std::int64_t offset, const void* buffer, int count) {
  if (readOnly_ || !addressable(offset, count)) return 0;
  return file_->writeAt(static_cast<int>(offset), buffer, count);
}

bool HStoreDiskFile::flush() { return !readOnly_ && file_->flush(); }

void HStoreDiskFile::pause(int milliseconds) {
  // Closing and opening again, as a settling step, would leave a moment in
  // which another process could open the file for writing; the handle is
  // kept instead.
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
