/*
 * Implements the disk file's platform calls with Win32 handles. The cell made on opening carries
 * the handle to the later calls and is freed on closing. Each transfer names its offset and
 * repeats until the count is met or a call fails or moves nothing.
 */
#include <windows.h>

#include "dbengine/storage/HStoreDiskFile.h"

struct HStoreDiskFile::HandleCell {
  HANDLE handle;
};

HStoreDiskFile::HandleCell* HStoreDiskFile::platformOpen(const char* path, bool readOnly) {
  const DWORD access = readOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  // Others may always read; they may write only while we do not.
  const DWORD share = readOnly ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ;
  HANDLE handle = CreateFileA(path, access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileA reports failure with this value, not null; the caller takes null as not open.
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return new HandleCell{handle};
}

void HStoreDiskFile::platformClose(HandleCell* cell) {
  CloseHandle(cell->handle);
  delete cell;
}

std::int64_t HStoreDiskFile::platformSize(HandleCell* cell) {
  LARGE_INTEGER size;
  return GetFileSizeEx(cell->handle, &size) ? static_cast<std::int64_t>(size.QuadPart) : -1;
}

namespace {
// Splits the offset into the two 32-bit halves an OVERLAPPED holds. The handle is opened without
// FILE_FLAG_OVERLAPPED, so calls given one still wait for completion.
OVERLAPPED at(std::int64_t offset) {
  OVERLAPPED position = {};
  position.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}
}  // namespace

int HStoreDiskFile::platformRead(HandleCell* cell, std::int64_t offset, void* buffer, int count) {
  int done = 0;
  while (done < count) {
    OVERLAPPED position = at(offset + done);
    DWORD n = 0;
    // With an OVERLAPPED, a read at the end of the file fails instead of returning zero bytes;
    // both end the loop.
    if (!ReadFile(cell->handle, static_cast<char*>(buffer) + done, static_cast<DWORD>(count - done), &n, &position) ||
        n == 0)
      break;
    done += static_cast<int>(n);
  }
  return done;
}

int HStoreDiskFile::platformWrite(HandleCell* cell, std::int64_t offset, const void* buffer, int count) {
  int done = 0;
  while (done < count) {
    OVERLAPPED position = at(offset + done);
    DWORD n = 0;
    if (!WriteFile(cell->handle, static_cast<const char*>(buffer) + done, static_cast<DWORD>(count - done), &n,
                   &position) ||
        n == 0)
      break;
    done += static_cast<int>(n);
  }
  return done;
}

bool HStoreDiskFile::platformFlush(HandleCell* cell) { return FlushFileBuffers(cell->handle) != 0; }
