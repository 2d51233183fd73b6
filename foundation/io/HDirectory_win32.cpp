#include <windows.h>

#include "foundation/io/HDirectory.h"

bool HDirectory::platformMakeFolder(const char* name) { return CreateDirectoryA(name, nullptr) != 0; }

bool HDirectory::platformRemoveFolder(const char* path) { return RemoveDirectoryA(path) != 0; }

// Junctions and symbolic links are reparse points; the attributes are those
// of the link itself.
bool HDirectory::platformIsLink(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Removing a directory link removes the link and leaves its target alone.
bool HDirectory::platformRemoveLink(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return RemoveDirectoryA(path) != 0;
  return DeleteFileA(path) != 0;
}
