#pragma once

#include <memory>
#include <string>

class HFileName;

// Walks the entries that match a platform find pattern ("c:\dir\*") and
// yields each as a full path. The entries "." and ".." are never yielded.
class HFileFinder {
 public:
  // Starts the search at once. A pattern that matches nothing, or names no
  // readable folder, gives a finder that yields nothing.
  explicit HFileFinder(const char* pattern);
  ~HFileFinder();
  HFileFinder(const HFileFinder&) = delete;
  HFileFinder& operator=(const HFileFinder&) = delete;

  // The next entry as a new file name of the searched folder's full path,
  // the platform separator and the entry's name; the caller owns it. Null
  // when no entry is left.
  HFileName* next();

 private:
  // The platform seam: HFileFinder_win32.cpp and HFileFinder_posix.cpp.
  struct FindCell;
  // Null when nothing matches; otherwise name holds the first match.
  static FindCell* platformFindFirst(const char* pattern, std::string& name);
  static bool platformFindNext(FindCell* cell, std::string& name);
  static void platformFindClose(FindCell* cell);

  struct Record {
    std::string directoryPrefix;
    FindCell* cell = nullptr;
  };

  std::unique_ptr<char[]> currentName_;
  std::unique_ptr<Record> record_;
};
