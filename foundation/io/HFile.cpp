/*
 * Carries out the portable half of a file stream and leaves the actual file work to platform
 * calls. A non-null handle_ marks the file as open: open() and closeHandle() are where it changes,
 * and the public operations test it first. Sizes and positions are held in 64 bits and narrowed
 * only on return.
 */
#include "foundation/io/HFile.h"

#include <chrono>
#include <climits>
#include <thread>

#include "foundation/text/HString.h"
#include "foundation/text/heapStrings.h"

namespace {
// Sizes and positions travel as 32-bit values; one that does not fit is
// reported as -1 instead of its low bits, which would name another byte.
int toReported(long long value) { return value < 0 || value > INT_MAX ? -1 : static_cast<int>(value); }
}  // namespace

HFile::HFile(const char* path, std::uint16_t flags) : path_(strDup(path)), flags_(flags) { open(); }

HFile::HFile(const HString& path, std::uint16_t flags) : HFile(path.text(), flags) {}

HFile::~HFile() { closeHandle(); }

void HFile::open() {
  if (!path_ || (flags_ & (kRead | kWrite)) == 0) return;
  handle_ = platformOpen(path_.get(), flags_);
}

void HFile::closeHandle() {
  if (!handle_) return;
  platformClose(handle_);
  handle_ = nullptr;
}

int HFile::size() { return handle_ ? toReported(platformSize(handle_)) : 0; }

int HFile::position() { return handle_ ? toReported(platformPosition(handle_)) : 0; }

int HFile::seek(std::int16_t origin, int offset) {
  if (!handle_) return 0;
  // An origin other than the two below counts from the start. The sum needs 64 bits: position
  // 2147483000 plus offset 1000 is 2147484000, refused below instead of wrapping.
  long long base = 0;
  if (origin == kFromPosition) base = platformPosition(handle_);
  if (origin == kFromEnd) base = platformSize(handle_);
  // Without this test a failed query (-1) plus an offset of 5 would pass as position 4.
  if (base < 0) return -1;
  long long target = base + offset;
  // Checked before moving, so a refused seek leaves the pointer where it was.
  if (target < 0 || target > INT_MAX) return -1;
  if (!platformSeekTo(handle_, target)) return -1;
  return static_cast<int>(target);
}

int HFile::read(void* buffer, int count) {
  if (!handle_ || !buffer || count <= 0) return 0;
  int n = platformRead(handle_, buffer, count);
  return n > 0 ? n : 0;
}

int HFile::write(const void* buffer, int count) {
  if (!handle_ || !buffer || count <= 0) return 0;
  int n = platformWrite(handle_, buffer, count);
  return n > 0 ? n : 0;
}

bool HFile::setSize(int n) {
  if (!handle_ || n < 0) return false;
  // Truncation cuts at the current pointer, so the move must come first.
  return platformSeekTo(handle_, n) && platformTruncateHere(handle_);
}

bool HFile::flush() { return handle_ && platformFlush(handle_); }

bool HFile::reopen(int milliseconds) {
  if (handle_) {
    if (!platformFlush(handle_)) return false;
    // Cleared in the member itself, so a retry after a failed reopen cannot truncate or create
    // either.
    flags_ &= static_cast<std::uint16_t>(~(kCreateAlways | kOpenAlways));
    closeHandle();
  } else if (!lostByReopen_) {
    return false;
  }
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  open();
  // Lets the next reopen() past the not-open check above.
  lostByReopen_ = !isOpen();
  return isOpen();
}

bool HFile::closeAndDelete() {
  if (!handle_) return false;
  closeHandle();
  lostByReopen_ = false;
  return platformDelete(path_.get());
}
