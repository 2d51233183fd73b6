#pragma once

#include <cstdint>
#include <memory>

#include "foundation/io/HStream.h"

class HString;

// A random-access stream over an operating-system file: the only way the
// system touches file contents. Each read or write is one platform call; the
// object adds no buffering. Every operation on a file that is not open
// returns 0 (positions and sizes included).
//
// Sharing: other openers may always read; they may also write only when this
// file has no write access. (POSIX has no mandatory share modes, so there the
// rule is Windows-only.)
class HFile : public HStream {
 public:
  // Open flags, bits of one 16-bit word.
  static constexpr std::uint16_t kWrite = 0x01;
  static constexpr std::uint16_t kRead = 0x02;
  static constexpr std::uint16_t kCreateAlways = 0x10;  // an existing file is truncated
  static constexpr std::uint16_t kOpenAlways = 0x20;    // a missing file is created
  static constexpr std::uint16_t kWriteThrough = 0x40;  // writes reach the disk before returning

  // Copies the path and opens at once; the object exists whether or not
  // opening succeeded. Without kCreateAlways or kOpenAlways the file must
  // exist; without kRead or kWrite it is not opened.
  HFile(const char* path, std::uint16_t flags);
  HFile(const HString& path, std::uint16_t flags);
  ~HFile() override;
  HFile(const HFile&) = delete;
  HFile& operator=(const HFile&) = delete;

  bool isOpen() const { return handle_ != nullptr; }
  bool isUsable() override { return isOpen(); }
  const char* path() const { return path_.get(); }
  std::uint16_t flags() const { return flags_; }

  // A size or position that does not fit 31 bits is reported as -1 rather
  // than cut to its low bits.
  int size() override;
  int position() override;
  // Returns the new position; -1 when the platform refuses the move (before
  // the start, or past what 31 bits can address), 0 when not open.
  int seek(std::int16_t origin, int offset) override;
  int read(void* buffer, int count) override;
  int write(const void* buffer, int count) override;

  // Moves the pointer to n from the start and ends the file there; true on
  // success.
  bool setSize(int n);
  // Flushes the platform's buffers to disk; true only when the platform did.
  bool flush();
  // Flushes, closes, waits the given milliseconds and opens again with the
  // create bits cleared, so a reopen never truncates or creates. When not
  // open or the flush fails, returns false and changes nothing. When opening
  // again fails the file stays closed and false is returned; a file closed
  // that way is tried again by the next reopen, so the caller can retry.
  bool reopen(int milliseconds);
  // When open: closes the file and deletes it from disk; true when it was
  // deleted. When not open, does nothing and returns false.
  bool closeAndDelete();

  // The platform's last error code (GetLastError on Windows, errno on POSIX),
  // read right after a failed operation.
  static int lastSystemError();

 private:
  // The platform seam: HFile_win32.cpp and HFile_posix.cpp define the cell
  // and these calls; everything else is portable.
  struct HandleCell;
  static HandleCell* platformOpen(const char* path, std::uint16_t flags);
  static void platformClose(HandleCell* cell);
  static long long platformSize(HandleCell* cell);      // -1 on failure
  static long long platformPosition(HandleCell* cell);  // -1 on failure
  static bool platformSeekTo(HandleCell* cell, long long offset);
  static int platformRead(HandleCell* cell, void* buffer, int count);         // -1 on failure
  static int platformWrite(HandleCell* cell, const void* buffer, int count);  // -1 on failure
  static bool platformTruncateHere(HandleCell* cell);
  static bool platformFlush(HandleCell* cell);
  static bool platformDelete(const char* path);

  void open();
  void closeHandle();

  HandleCell* handle_ = nullptr;
  std::unique_ptr<char[]> path_;
  std::uint16_t flags_;
  bool lostByReopen_ = false;
};
