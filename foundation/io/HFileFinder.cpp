#include "foundation/io/HFileFinder.h"

#include <cstring>

#include "foundation/io/HFileName.h"
#include "foundation/io/HSavedDirectory.h"
#include "foundation/io/systemFunctions.h"
#include "foundation/text/heapStrings.h"

namespace {
bool isSlash(char c) { return c == '\\' || c == '/'; }

// The folder the pattern searches, as a text to change to: empty for the
// current directory. A root keeps its separator ("\", "C:\"), since
// without it the text would name the current directory (of the drive).
std::string searchedFolder(const char* pattern) {
  std::string text(pattern);
  std::size_t slash = text.find_last_of("\\/");
  if (slash == std::string::npos) {
    std::size_t colon = platformKind() == kPlatformWindows ? text.rfind(':') : std::string::npos;
    return colon == std::string::npos ? std::string() : text.substr(0, colon + 1);
  }
  if (slash == 0 || text[slash - 1] == ':') return text.substr(0, slash + 1);
  return text.substr(0, slash);
}

// The full path of the folder, read back from the platform after changing
// into it, so that relative and drive-relative patterns give full paths.
std::string fullPrefix(const std::string& folder) {
  HSavedDirectory saved;
  std::unique_ptr<char[]> full;
  if (folder.empty() || setCurrentDirectoryText(folder.c_str())) full.reset(getCurrentDirectoryText());
  std::string prefix = full ? full.get() : folder;
  if (prefix.empty() || !isSlash(prefix.back())) prefix += pathSeparator();
  return prefix;
}
}  // namespace

HFileFinder::HFileFinder(const char* pattern) {
  if (!pattern) return;
  std::string name;
  FindCell* cell = platformFindFirst(pattern, name);
  if (!cell) return;
  record_ = std::make_unique<Record>();
  record_->cell = cell;
  record_->directoryPrefix = fullPrefix(searchedFolder(pattern));
  currentName_.reset(strDup(name.c_str()));
}

HFileFinder::~HFileFinder() {
  if (record_) platformFindClose(record_->cell);
}

HFileName* HFileFinder::next() {
  while (currentName_) {
    std::string name(currentName_.get());
    std::string following;
    currentName_.reset(platformFindNext(record_->cell, following) ? strDup(following.c_str()) : nullptr);
    if (name == "." || name == "..") continue;
    return new HFileName((record_->directoryPrefix + name).c_str());
  }
  return nullptr;
}
