#include <windows.h>

#include <string>

#include "foundation/io/HFileFinder.h"

struct HFileFinder::FindCell {
  HANDLE handle;
};

HFileFinder::FindCell* HFileFinder::platformFindFirst(const char* pattern, std::string& name) {
  WIN32_FIND_DATAA data;
  HANDLE handle = FindFirstFileA(pattern, &data);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  name = data.cFileName;
  return new FindCell{handle};
}

bool HFileFinder::platformFindNext(FindCell* cell, std::string& name) {
  WIN32_FIND_DATAA data;
  if (!FindNextFileA(cell->handle, &data)) return false;
  name = data.cFileName;
  return true;
}

void HFileFinder::platformFindClose(FindCell* cell) {
  FindClose(cell->handle);
  delete cell;
}
