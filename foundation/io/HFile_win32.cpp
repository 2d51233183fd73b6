/*
 * Carries out HFile's system work on Win32 handles. platformOpen maps the flag bits to access,
 * sharing and creation mode and returns a heap cell holding the handle; the other cell functions
 * use it until platformClose closes the handle and frees the cell. Reads, writes, seeks and
 * truncation share the handle's one file pointer.
 */
#include <windows.h>

#include "foundation/io/HFile.h"
#include "foundation/text/HWideText.h"

struct HFile::HandleCell {
  HANDLE handle;
};

HFile::HandleCell* HFile::platformOpen(const char* path, std::uint16_t flags) {
  DWORD access = 0;
  if (flags & kWrite) access |= GENERIC_WRITE;
  if (flags & kRead) access |= GENERIC_READ;
  // Others may always read; they may write only while we do not.
  DWORD share = FILE_SHARE_READ;
  if (!(flags & kWrite)) share |= FILE_SHARE_WRITE;
  DWORD disposition = OPEN_EXISTING;
  // CREATE_ALWAYS empties an existing file while OPEN_ALWAYS keeps its contents; without either
  // flag a missing file is an error.
  if (flags & kCreateAlways)
    disposition = CREATE_ALWAYS;
  else if (flags & kOpenAlways)
    disposition = OPEN_ALWAYS;
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  if (flags & kWriteThrough) attributes |= FILE_FLAG_WRITE_THROUGH;
  HANDLE handle = CreateFileW(HWideText(path).text(), access, share, nullptr, disposition, attributes, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return new HandleCell{handle};
}

void HFile::platformClose(HandleCell* cell) {
  CloseHandle(cell->handle);
  delete cell;
}

long long HFile::platformSize(HandleCell* cell) {
  LARGE_INTEGER size;
  return GetFileSizeEx(cell->handle, &size) ? size.QuadPart : -1;
}

long long HFile::platformPosition(HandleCell* cell) {
  LARGE_INTEGER zero, position;
  // A move of 0 from the current place changes nothing but reports the position.
  zero.QuadPart = 0;
  return SetFilePointerEx(cell->handle, zero, &position, FILE_CURRENT) ? position.QuadPart : -1;
}

bool HFile::platformSeekTo(HandleCell* cell, long long offset) {
  LARGE_INTEGER target;
  target.QuadPart = offset;
  return SetFilePointerEx(cell->handle, target, nullptr, FILE_BEGIN) != 0;
}

int HFile::platformRead(HandleCell* cell, void* buffer, int count) {
  DWORD done = 0;
  // At the end of a file ReadFile succeeds with done at 0, so 0 means the end and -1 a failure.
  if (!ReadFile(cell->handle, buffer, static_cast<DWORD>(count), &done, nullptr)) return -1;
  return static_cast<int>(done);
}

int HFile::platformWrite(HandleCell* cell, const void* buffer, int count) {
  DWORD done = 0;
  if (!WriteFile(cell->handle, buffer, static_cast<DWORD>(count), &done, nullptr)) return -1;
  return static_cast<int>(done);
}

bool HFile::platformTruncateHere(HandleCell* cell) { return SetEndOfFile(cell->handle) != 0; }

bool HFile::platformFlush(HandleCell* cell) { return FlushFileBuffers(cell->handle) != 0; }

bool HFile::platformDelete(const char* path) { return DeleteFileW(HWideText(path).text()) != 0; }

// The code is kept per thread and later system calls may replace it, so read it right after the
// failure.
int HFile::lastSystemError() { return static_cast<int>(GetLastError()); }
