#pragma once

#include <memory>

#include "foundation/text/HString.h"
#include "foundation/time/HDateTime.h"

// The library's path value: one heap text with the operations that take it
// apart, put it together again and act on the file it names. '\', '/' and
// ':' all separate components when a path is read (a drive colon ends a
// component); operations that write a separator write the platform's.
//
// Every operation on a null path does nothing and returns 0, null or false.
// Heap texts returned here are the caller's to free with delete[].
class HFileName {
 public:
  // Flags of parts(): the pieces are given in path order.
  static constexpr int kBaseName = 1;
  static constexpr int kDirectory = 2;  // with its trailing separator
  static constexpr int kExtension = 4;  // bare when asked for alone, else with its '.'
  static constexpr int kLastComponent = kBaseName | kExtension;
  static constexpr int kWholePath = kBaseName | kDirectory | kExtension;

  // The attribute word: the kind in bits 0-1, then read, write and execute
  // bits for owner, group and others (read always set, write unless the file
  // is read-only, execute never).
  static constexpr int kKindMask = 0x3;
  static constexpr int kKindDirectory = 1;
  static constexpr int kKindFile = 2;
  static constexpr int kReadBits = 0x490;
  static constexpr int kWriteBits = 0x920;

  explicit HFileName(const char* path);
  explicit HFileName(const HString& path) : HFileName(path.text()) {}
  HFileName(const HFileName& other);
  HFileName& operator=(const HFileName&) = delete;
  ~HFileName() = default;

  const char* path() const { return path_.get(); }

  // Null for a null or empty path; otherwise a new text, possibly empty.
  char* parts(int flags) const;
  HString partsString(int flags) const;
  // The text after the last '.' anywhere in the path, "" when there is none.
  char* extension() const;

  // Replaces what follows the last '.' of the last component, or appends
  // '.' and the extension when that component has none.
  void setExtension(const char* extension);
  // Keeps the last component and puts directory in front of it. Nothing
  // happens for an empty path or directory.
  void setDirectory(const char* directory);
  // Puts directory in front of the whole path. Nothing happens for an empty
  // path or directory.
  void prependDirectory(const char* directory);

  // 0 when nothing of that name exists.
  int attributes() const;
  // Size of the file opened for reading; 0 when it cannot be opened.
  int size() const;
  // The last-write time as local time; (0, 1, 1, 0, 0, 0, 0) when the file
  // cannot be reached or the time cannot be converted.
  HDateTime fileTime() const;
  // Sets the creation, last-access and last-write times of an existing file
  // to the local date-time (where the platform keeps no creation time, the
  // other two).
  bool setFileTime(const HDateTime& dateTime) const;

  // Never replaces an existing target; on success the path becomes newName.
  bool move(const char* newName);
  // Replaces an existing target.
  bool copyTo(const char* other) const;
  bool remove() const;
  // True when the file can be opened for reading.
  bool exists() const;
  // The document-type code of the lower-cased extension, 0 when unknown.
  int docType() const;
  // Creates every missing folder of the directory part; true when that
  // folder exists afterwards.
  bool createDirectory() const;

 private:
  // The platform seam: HFileName_win32.cpp and HFileName_posix.cpp.
  // Kind 0 when missing; readOnly is set for existing names.
  static int platformKindOf(const char* path, bool& readOnly);
  static bool platformFileTime(const char* path, HDateTime& out);
  static bool platformSetFileTime(const char* path, const HDateTime& dateTime);
  static bool platformMove(const char* from, const char* to);
  static bool platformCopy(const char* from, const char* to);
  static bool platformRemove(const char* path);

  void replacePath(char* path) { path_.reset(path); }

  std::unique_ptr<char[]> path_;
};

// Directories before other files (a missing name first of all), then by the
// last component, compared upper-cased where the platform ignores case;
// -1, 0 or 1. A null pointer counts as a null path.
int compareFileNames(const HFileName* a, const HFileName* b);

// Whether c separates components when a path is read.
inline bool isPathSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }
