#pragma once

#include <memory>

#include "foundation/text/HString.h"

class HFileName;

// A folder path whose construction creates every missing folder of it.
// Creation, content removal and listing change the process's current
// directory for a moment and restore it: they must not run on two threads at
// once, and no other thread may rely on the current directory meanwhile.
class HDirectory {
 public:
  // Copies the path and creates its folders; whether that worked is read
  // from the file system afterwards (HFileName::createDirectory).
  explicit HDirectory(const char* path);
  explicit HDirectory(const HFileName& name);
  HDirectory(const HDirectory&) = delete;
  HDirectory& operator=(const HDirectory&) = delete;
  ~HDirectory() = default;

  const char* path() const { return path_.get(); }

  // Deletes everything inside the folder, depth first; the folder stays. A
  // link or junction inside is removed itself, never followed.
  void removeContents() const;
  // Removes the folder, which must be empty.
  bool remove() const;
  // Whether the folder holds any entry besides "." and "..".
  bool hasEntries() const;
  // The text after the last '\' or '/'; empty when there is none, or when a
  // ':' comes after it.
  HString lastComponent() const;

 private:
  // The platform seam: HDirectory_win32.cpp and HDirectory_posix.cpp.
  static bool platformMakeFolder(const char* name);
  static bool platformRemoveFolder(const char* path);
  // A symbolic link or junction: the entry itself, not what it points at.
  static bool platformIsLink(const char* path);
  static bool platformRemoveLink(const char* path);

  static void createFolders(const char* path);
  static void removeContentsOf(const char* path);

  std::unique_ptr<char[]> path_;
};
