#include "foundation/io/HDirectory.h"

#include <cstring>
#include <string>

#include "foundation/io/HFileFinder.h"
#include "foundation/io/HFileName.h"
#include "foundation/io/HSavedDirectory.h"
#include "foundation/io/systemFunctions.h"
#include "foundation/text/heapStrings.h"

namespace {
bool isSlash(char c) { return c == '\\' || c == '/'; }

// Index of the first '\' or '/' at or after from, or the end of the text.
std::size_t componentEnd(const std::string& text, std::size_t from) {
  while (from < text.size() && !isSlash(text[from])) ++from;
  return from;
}
}  // namespace

HDirectory::HDirectory(const char* path) : path_(strDup(path)) { createFolders(path_.get()); }

HDirectory::HDirectory(const HFileName& name) : HDirectory(name.path()) {}

// Each folder is made in the current directory and then entered, so the
// walk needs no path arithmetic. Whatever cannot be entered ends the walk:
// going on would make the remaining folders in the wrong place.
void HDirectory::createFolders(const char* path) {
  if (!path || !*path) return;
  std::string text(path);
  HSavedDirectory saved;
  std::size_t at = 0;
  if (text.size() >= 2 && isSlash(text[0]) && isSlash(text[1])) {
    // A network name \\server\share: neither part is a folder to create,
    // and the leading separators must not turn into a walk from the root of
    // the current drive.
    std::size_t serverEnd = componentEnd(text, 2);
    std::size_t shareEnd = serverEnd < text.size() ? componentEnd(text, serverEnd + 1) : serverEnd;
    if (serverEnd == 2 || shareEnd <= serverEnd + 1) return;
    if (!setCurrentDirectoryText(text.substr(0, shareEnd).c_str())) return;
    at = shareEnd;
  } else if (isSlash(text[0])) {
    if (!setCurrentDirectoryText(std::string(1, pathSeparator()).c_str())) return;
    at = 1;
  }
  bool drives = platformKind() == kPlatformWindows;
  while (at < text.size()) {
    if (isSlash(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = componentEnd(text, at);
    std::string component = text.substr(at, end - at);
    std::size_t colon = drives ? component.find(':') : std::string::npos;
    if (colon != std::string::npos) {
      // "C:\..." names the drive's root; "C:name" is relative to the
      // drive's own current directory.
      std::string drive = component.substr(0, colon + 1);
      component.erase(0, colon + 1);
      if (component.empty() && end < text.size()) drive += pathSeparator();
      if (!setCurrentDirectoryText(drive.c_str())) return;
    }
    if (!component.empty()) {
      platformMakeFolder(component.c_str());
      if (!setCurrentDirectoryText(component.c_str())) return;
    }
    at = end;
  }
}

void HDirectory::removeContents() const { removeContentsOf(path_.get()); }

void HDirectory::removeContentsOf(const char* path) {
  if (!path) return;
  HSavedDirectory saved;
  if (!setCurrentDirectoryText(path)) return;
  HFileFinder finder("*");
  while (std::unique_ptr<HFileName> entry{finder.next()}) {
    const char* name = entry->path();
    if (platformIsLink(name)) {
      platformRemoveLink(name);
    } else if ((entry->attributes() & HFileName::kKindMask) == HFileName::kKindDirectory) {
      // The inner walk restores this folder as the current directory.
      removeContentsOf(name);
      platformRemoveFolder(name);
    } else {
      entry->remove();
    }
  }
}

bool HDirectory::remove() const { return path_ && platformRemoveFolder(path_.get()); }

bool HDirectory::hasEntries() const {
  if (!path_ || !*path_.get()) return false;
  std::string pattern(path_.get());
  if (!isSlash(pattern.back())) pattern += pathSeparator();
  pattern += '*';
  HFileFinder finder(pattern.c_str());
  std::unique_ptr<HFileName> entry(finder.next());
  return entry != nullptr;
}

HString HDirectory::lastComponent() const {
  const char* path = path_.get();
  if (!path) return HString();
  for (int i = static_cast<int>(std::strlen(path)) - 1; i >= 0; --i) {
    if (path[i] == ':') break;
    if (isSlash(path[i])) return HString(path + i + 1);
  }
  return HString("");
}
