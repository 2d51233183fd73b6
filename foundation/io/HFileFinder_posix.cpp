#include <dirent.h>
#include <fnmatch.h>

#include <string>

#include "foundation/io/HFileFinder.h"

// The folder is read with readdir and the last component of the pattern
// matched with fnmatch, which, as the Windows search does, lets "*" match a
// leading '.'.
struct HFileFinder::FindCell {
  DIR* folder;
  std::string namePattern;
};

namespace {
bool nextMatch(DIR* folder, const std::string& namePattern, std::string& name) {
  while (dirent* entry = ::readdir(folder)) {
    if (::fnmatch(namePattern.c_str(), entry->d_name, 0) == 0) {
      name = entry->d_name;
      return true;
    }
  }
  return false;
}
}  // namespace

HFileFinder::FindCell* HFileFinder::platformFindFirst(const char* pattern, std::string& name) {
  std::string text(pattern);
  std::size_t slash = text.rfind('/');
  std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : text.substr(0, slash));
  std::string namePattern = slash == std::string::npos ? text : text.substr(slash + 1);
  DIR* handle = ::opendir(folder.c_str());
  if (!handle) return nullptr;
  if (!nextMatch(handle, namePattern, name)) {
    ::closedir(handle);
    return nullptr;
  }
  return new FindCell{handle, namePattern};
}

bool HFileFinder::platformFindNext(FindCell* cell, std::string& name) {
  return nextMatch(cell->folder, cell->namePattern, name);
}

void HFileFinder::platformFindClose(FindCell* cell) {
  ::closedir(cell->folder);
  delete cell;
}
