/*
 * Reads and changes what the file system holds for a path, through the wide-character Win32 calls.
 * Each path goes through a temporary HWideText, which lives until the end of the full expression
 * and so outlasts the call that uses its text. File times travel between the system's UTC stamps
 * and local HDateTime values, with one function for each direction. Failure comes back as 0 or
 * false.
 */
#include <windows.h>

#include "foundation/io/HFileName.h"
#include "foundation/text/HWideText.h"
#include "foundation/time/HDateTime.h"

// readOnly is set only when the path exists; on a result of 0 it keeps the caller's value.
int HFileName::platformKindOf(const char* path, bool& readOnly) {
  DWORD attributes = GetFileAttributesW(HWideText(path).text());
  if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
  readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? kKindDirectory : kKindFile;
}

// The zone rules of the file's own date convert it, so a time stamped in
// summer reads back the same in winter.
bool HFileName::platformFileTime(const char* path, HDateTime& out) {
  // FILE_FLAG_BACKUP_SEMANTICS lets a directory be opened too; asking for attributes alone, with
  // full sharing, works while others have the file open.
  HANDLE file =
      CreateFileW(HWideText(path).text(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  FILETIME written;
  BOOL read = GetFileTime(file, nullptr, nullptr, &written);
  CloseHandle(file);
  SYSTEMTIME universal, local;
  if (!read || !FileTimeToSystemTime(&written, &universal) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
    return false;
  out.assign(
      HDateTime(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond, local.wMilliseconds));
  return true;
}

bool HFileName::platformSetFileTime(const char* path, const HDateTime& dateTime) {
  int day, month, year;
  dateTime.date().getDayMonthYear(day, month, year);
  const HTime& time = dateTime.time();
  SYSTEMTIME local = {};
  local.wYear = static_cast<WORD>(year);
  local.wMonth = static_cast<WORD>(month);
  local.wDay = static_cast<WORD>(day);
  local.wHour = static_cast<WORD>(time.hour());
  local.wMinute = static_cast<WORD>(time.minute());
  local.wSecond = static_cast<WORD>(time.second());
  local.wMilliseconds = static_cast<WORD>(time.millisecond());
  SYSTEMTIME universal;
  FILETIME stamp;
  // Both conversions come before the open, so a date the system rejects leaves the file untouched.
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &universal) || !SystemTimeToFileTime(&universal, &stamp))
    return false;
  HANDLE file = CreateFileW(HWideText(path).text(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Creation, last access and last write all get the same stamp.
  BOOL done = SetFileTime(file, &stamp, &stamp, &stamp);
  CloseHandle(file);
  return done != 0;
}

bool HFileName::platformMove(const char* from, const char* to) {
  return MoveFileW(HWideText(from).text(), HWideText(to).text()) != 0;
}

// FALSE lets an existing target file be overwritten, whereas platformMove fails when the target
// exists.
bool HFileName::platformCopy(const char* from, const char* to) {
  return CopyFileW(HWideText(from).text(), HWideText(to).text(), FALSE) != 0;
}

bool HFileName::platformRemove(const char* path) { return DeleteFileW(HWideText(path).text()) != 0; }
