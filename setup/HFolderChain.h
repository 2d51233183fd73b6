#pragma once

#include <string>
#include <vector>

// The folders of a path that do not exist yet, noted before the path is
// made, so that an installation that makes part of the chain and then fails
// can take away what it made and leave the disk as it found it.
class HFolderChain {
 public:
  // Notes which folders of the path are missing; creates nothing. Trailing
  // separators are ignored; a drive ("C:") or network share
  // ("\\server\share") is never counted as a folder of the chain.
  explicit HFolderChain(const char* directory);

  // The missing folders, outermost first, as the path's own prefixes.
  const std::vector<std::string>& missing() const { return missing_; }

  // Removes, deepest first, each noted folder that exists now and is empty;
  // a chain made up to the system's path limit goes as far as it was made.
  // Returns how many were removed.
  int removeMade() const;

 private:
  // The platform seam: HFolderChain_win32.cpp and HFolderChain_posix.cpp.
  // False when the folder is missing, not empty or cannot be removed.
  static bool platformRemoveEmptyFolder(const std::string& path);

  std::vector<std::string> missing_;
};
