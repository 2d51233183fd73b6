#include "dbengine/storage/HStoreDiskFile.h"

#include <chrono>
#include <climits>
#include <thread>

HStoreDiskFile::HStoreDiskFile(const char* path, bool readOnly)
    : handle_(path ? platformOpen(path, readOnly) : nullptr), readOnly_(readOnly) {}

HStoreDiskFile::~HStoreDiskFile() {
  if (handle_) platformClose(handle_);
}

bool HStoreDiskFile::isOpen() { return handle_ != nullptr; }

std::int64_t HStoreDiskFile::size() { return handle_ ? platformSize(handle_) : -1; }

namespace {
bool addressable(std::int64_t offset, int count) {
  return offset >= 0 && count >= 0 && offset + count <= static_cast<std::int64_t>(INT_MAX);
}
}  // namespace

int HStoreDiskFile::readAt(std::int64_t offset, void* buffer, int count) {
  if (!handle_ || !addressable(offset, count)) return 0;
  return platformRead(handle_, offset, buffer, count);
}

int HStoreDiskFile::writeAt(std::int64_t offset, const void* buffer, int count) {
  if (!handle_ || readOnly_ || !addressable(offset, count)) return 0;
  return platformWrite(handle_, offset, buffer, count);
}

bool HStoreDiskFile::flush() { return handle_ && !readOnly_ && platformFlush(handle_); }

void HStoreDiskFile::pause(int milliseconds) {
  // Closing and opening again, as a settling step, would leave a moment in
  // which another process could open the file for writing; the handle is
  // kept instead.
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
