#pragma once

#include <memory>

// Keeps the process's current directory while a walk changes it, and goes
// back there when it ends. The text of a drive root reads "C:" (see
// getCurrentDirectoryText), which as a target would mean the drive's
// current directory, wherever the walk left it; the root is restored as
// "C:\" instead.
class HSavedDirectory {
 public:
  HSavedDirectory();
  ~HSavedDirectory() { restore(); }
  HSavedDirectory(const HSavedDirectory&) = delete;
  HSavedDirectory& operator=(const HSavedDirectory&) = delete;

  // False when the directory could not be read or changed back to.
  bool restore() const;
  bool isKnown() const { return saved_ != nullptr; }

 private:
  std::unique_ptr<char[]> saved_;
};
