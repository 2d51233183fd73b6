/*
 * Runs the find search through the wide-character Windows calls, converting the pattern on the way
 * in and each found name on the way out. The cell carries the search handle from the first call
 * until the close call frees both.
 */
#include <windows.h>

#include <string>

#include "foundation/io/HFileFinder.h"
#include "foundation/text/HWideText.h"

struct HFileFinder::FindCell {
  HANDLE handle;
};

HFileFinder::FindCell* HFileFinder::platformFindFirst(const char* pattern, std::string& name) {
  WIN32_FIND_DATAW data;
  HANDLE handle = FindFirstFileW(HWideText(pattern).text(), &data);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  name = HWideText::narrow(data.cFileName).text();
  return new FindCell{handle};
}

bool HFileFinder::platformFindNext(FindCell* cell, std::string& name) {
  WIN32_FIND_DATAW data;
  // Any failure ends the walk, not just running out of entries.
  if (!FindNextFileW(cell->handle, &data)) return false;
  name = HWideText::narrow(data.cFileName).text();
  return true;
}

void HFileFinder::platformFindClose(FindCell* cell) {
  FindClose(cell->handle);
  delete cell;
}
