#include <windows.h>

#include "foundation/io/HDirectory.h"
#include "foundation/text/HWideText.h"

bool HDirectory::platformMakeFolder(const char* name) { return CreateDirectoryW(HWideText(name).text(), nullptr) != 0; }

bool HDirectory::platformRemoveFolder(const char* path) { return RemoveDirectoryW(HWideText(path).text()) != 0; }

// Junctions and symbolic links are reparse points; the attributes are those
// of the link itself.
bool HDirectory::platformIsLink(const char* path) {
  DWORD attributes = GetFileAttributesW(HWideText(path).text());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Removing a directory link removes the link and leaves its target alone.
bool HDirectory::platformRemoveLink(const char* path) {
  DWORD attributes = GetFileAttributesW(HWideText(path).text());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return RemoveDirectoryW(HWideText(path).text()) != 0;
  return DeleteFileW(HWideText(path).text()) != 0;
}
