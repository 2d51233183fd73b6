/*
 * Walks a path from its root, notes each prefix that has to be made, and later removes those
 * folders again. The object must be built before the path is created, because afterwards nothing
 * would count as missing.
 */
#include "setup/HFolderChain.h"

#include "foundation/io/HFileName.h"
#include "foundation/io/systemFunctions.h"

namespace {
bool isSlash(char c) { return c == '\\' || c == '/'; }

bool exists(const std::string& path) { return (HFileName(path.c_str()).attributes() & HFileName::kKindMask) != 0; }

// Where the first folder of the chain may start: after a network share's
// two names, or after a drive and its separator.
std::size_t firstFolderStart(const std::string& text) {
  std::size_t at = 0;
  if (text.size() >= 2 && isSlash(text[0]) && isSlash(text[1])) {
    at = 2;
    for (int names = 0; names < 2 && at < text.size(); ++names) {
      while (at < text.size() && !isSlash(text[at])) ++at;
      // Only the separator after the server name is skipped. For "\\s\d\a" the result is 5, the
      // separator before "a", so the share itself is not tested.
      if (names == 0 && at < text.size()) ++at;
    }
    return at;
  }
  if (platformKind() == kPlatformWindows && text.size() >= 2 && text[1] == ':') at = 2;
  return at;
}
}  // namespace

HFolderChain::HFolderChain(const char* directory) {
  if (!directory) return;
  std::string text(directory);
  while (text.size() > 1 && isSlash(text.back())) text.pop_back();
  // "C:\" has been trimmed to "C:" by now, so the start equals the length and the list stays
  // empty.
  std::size_t at = firstFolderStart(text);
  while (at < text.size()) {
    while (at < text.size() && isSlash(text[at])) ++at;
    if (at >= text.size()) break;
    while (at < text.size() && !isSlash(text[at])) ++at;
    std::string folder = text.substr(0, at);
    // Once one folder is missing, the deeper ones are noted without asking the disk. If "C:\a"
    // exists and "C:\a\b\c" is wanted, the list holds "C:\a\b" and "C:\a\b\c".
    if (!missing_.empty() || !exists(folder)) missing_.push_back(folder);
  }
}

int HFolderChain::removeMade() const {
  int removed = 0;
  // A parent becomes empty only after its child is gone, hence the reverse order. A failure does
  // not end the loop, as the deepest folders may never have been made.
  for (auto it = missing_.rbegin(); it != missing_.rend(); ++it)
    if (platformRemoveEmptyFolder(*it)) ++removed;
  return removed;
}
