#pragma once

#include <memory>

class HFile;

// Writes the empty data file that the page store opens: six pages, header
// last, so that a file cut short by a failure never looks like a database.
class HDataFileCreator {
 public:
  // Creates (or truncates) the file at once; when that fails every later
  // create gives 0.
  explicit HDataFileCreator(const char* path);
  ~HDataFileCreator();
  HDataFileCreator(const HDataFileCreator&) = delete;
  HDataFileCreator& operator=(const HDataFileCreator&) = delete;

  // Writes the new file for that page-size exponent (not checked; the
  // caller does). 1 when all six pages were written whole; on the first
  // short write the file is closed and deleted and 0 is returned.
  int create(int exponent);
  void close();

 private:
  std::unique_ptr<HFile> file_;
};
