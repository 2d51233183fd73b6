/*
 * Reads the current directory at construction and sets it again in restore(), which may run early
 * and runs again on destruction.
 */
#include "foundation/io/HSavedDirectory.h"

#include <cstring>
#include <string>

#include "foundation/io/systemFunctions.h"

HSavedDirectory::HSavedDirectory() : saved_(getCurrentDirectoryText()) {}

bool HSavedDirectory::restore() const {
  if (!saved_) return false;
  std::string target(saved_.get());
  if (!target.empty() && target.back() == ':') target += pathSeparator();
  return setCurrentDirectoryText(target.c_str());
}
