/*
 * Takes a path apart, rebuilds it and acts on the file it names. The editing methods locate the
 * pieces with shapeOf() or parts(), build the new text separately and then hand a heap copy to
 * replacePath(), which frees the old one. Questions about the file go to the platform calls or to
 * a briefly opened HFile, so their answers are read anew each time and nothing but the path is
 * kept.
 */
#include "foundation/io/HFileName.h"

#include <cstring>
#include <string>

#include "foundation/containers/comparators.h"
#include "foundation/io/HDirectory.h"
#include "foundation/io/HDocTypeList.h"
#include "foundation/io/HFile.h"
#include "foundation/io/systemFunctions.h"
#include "foundation/text/heapStrings.h"
#include "foundation/time/HDateTime.h"

namespace {
// Where the pieces of a path lie: the last separator and the last '.' of the
// last component, -1 for none.
struct PathShape {
  int lastSeparator = -1;
  int lastDot = -1;
  int length = 0;
};

// One pass finds both marks. "C:\a.b\c.txt" has length 12 and gives lastSeparator 6 and lastDot 8.
PathShape shapeOf(const char* path) {
  PathShape shape;
  shape.length = static_cast<int>(std::strlen(path));
  for (int i = 0; i < shape.length; ++i) {
    if (isPathSeparator(path[i])) {
      shape.lastSeparator = i;
      // A dot seen before this separator belongs to a folder name. Without the reset, "a.b/c"
      // would be split inside its folder.
      shape.lastDot = -1;
    } else if (path[i] == '.') {
      shape.lastDot = i;
    }
  }
  return shape;
}

// A directory given to be put in front of a name loses one trailing '\' or
// '/'; a drive colon stays, it is part of the drive's name.
std::string withoutTrailingSeparator(const char* directory) {
  std::string text(directory);
  if (!text.empty() && (text.back() == '\\' || text.back() == '/')) text.pop_back();
  return text;
}
}  // namespace

HFileName::HFileName(const char* path) : path_(strDup(path)) {}

HFileName::HFileName(const HFileName& other) : path_(strDup(other.path())) {}

char* HFileName::parts(int flags) const {
  const char* path = path_.get();
  if (!path || !*path) return nullptr;
  PathShape shape = shapeOf(path);
  // With no separator, -1 + 1 makes the component start at 0, so the whole path is the last
  // component.
  int componentStart = shape.lastSeparator + 1;
  int baseEnd = shape.lastDot >= 0 ? shape.lastDot : shape.length;
  std::string result;
  if (flags & kDirectory) result.append(path, static_cast<std::size_t>(componentStart));
  if (flags & kBaseName) result.append(path + componentStart, static_cast<std::size_t>(baseEnd - componentStart));
  if ((flags & kExtension) && shape.lastDot >= 0) {
    // The test is for equality, not for the bit: "c.txt" gives "txt" for kExtension alone but
    // "c.txt" for kLastComponent, where the dot must stay to join the pieces.
    int from = flags == kExtension ? shape.lastDot + 1 : shape.lastDot;
    result.append(path + from);
  }
  return strDup(result.c_str());
}

HString HFileName::partsString(int flags) const {
  std::unique_ptr<char[]> text(parts(flags));
  return HString(text.get());
}

// Unlike parts(kExtension), this search does not stop at a separator: "a.b/c" gives "b/c" here and
// an empty text there.
char* HFileName::extension() const {
  const char* path = path_.get();
  if (!path || !*path) return nullptr;
  const char* dot = std::strrchr(path, '.');
  return strDup(dot ? dot + 1 : "");
}

void HFileName::setExtension(const char* extension) {
  const char* path = path_.get();
  if (!path) return;
  PathShape shape = shapeOf(path);
  std::string result;
  if (shape.lastDot >= 0) {
    // The dot is kept along with what precedes it, so a null extension turns "a.txt" into "a.".
    result.assign(path, static_cast<std::size_t>(shape.lastDot + 1));
  } else {
    result.assign(path);
    result += '.';
  }
  if (extension) result += extension;
  replacePath(strDup(result.c_str()));
}

void HFileName::setDirectory(const char* directory) {
  if (!path_ || !*path_.get() || !directory || !*directory) return;
  // Cannot be null, since an empty path has already returned above.
  std::unique_ptr<char[]> last(parts(kLastComponent));
  std::string result = withoutTrailingSeparator(directory);
  result += pathSeparator();
  result += last.get();
  replacePath(strDup(result.c_str()));
}

void HFileName::prependDirectory(const char* directory) {
  const char* path = path_.get();
  if (!path || !*path || !directory || !*directory) return;
  std::string result = withoutTrailingSeparator(directory);
  result += pathSeparator();
  // One leading separator is dropped because one was just added: "d" before "/x" gives a single
  // separator between them.
  result += path[0] == '\\' || path[0] == '/' ? path + 1 : path;
  replacePath(strDup(result.c_str()));
}

int HFileName::attributes() const {
  if (!path_) return 0;
  bool readOnly = false;
  int kind = platformKindOf(path_.get(), readOnly);
  if (kind == 0) return 0;
  // A writable file gives 2 | 0x490 | 0x920 = 0xDB2, a read-only one 0x492.
  return kind | kReadBits | (readOnly ? 0 : kWriteBits);
}

int HFileName::size() const {
  if (!path_) return 0;
  HFile file(path_.get(), HFile::kRead);
  return file.isOpen() ? file.size() : 0;
}

HDateTime HFileName::fileTime() const {
  HDateTime result(0, 1, 1, 0, 0, 0, 0);
  if (!path_) return result;
  // Read into a second value, so a failed call cannot disturb the default that is returned.
  HDateTime read(0, 1, 1, 0, 0, 0, 0);
  if (platformFileTime(path_.get(), read)) result.assign(read);
  return result;
}

bool HFileName::setFileTime(const HDateTime& dateTime) const {
  return path_ && platformSetFileTime(path_.get(), dateTime);
}

bool HFileName::move(const char* newName) {
  if (!path_ || !newName) return false;
  if (!platformMove(path_.get(), newName)) return false;
  // The copy is made before the old text is freed, so newName may point into this object's own
  // path.
  replacePath(strDup(newName));
  return true;
}

bool HFileName::copyTo(const char* other) const { return path_ && other && platformCopy(path_.get(), other); }

bool HFileName::remove() const { return path_ && platformRemove(path_.get()); }

// A file that denies reading gives false here, though attributes() may still report it.
bool HFileName::exists() const {
  if (!path_) return false;
  HFile file(path_.get(), HFile::kRead);
  return file.isOpen();
}

int HFileName::docType() const {
  std::unique_ptr<char[]> extension(this->extension());
  if (!extension) return 0;
  // Changes the copy made by extension(); the path keeps its case.
  strLower(extension.get());
  return docTypes().findByExtension(extension.get());
}

bool HFileName::createDirectory() const {
  std::unique_ptr<char[]> directory(parts(kDirectory));
  if (!directory) return false;
  HDirectory created(directory.get());
  // A file of that name would also "exist"; only a folder is what was asked.
  HFileName folder(directory.get());
  return (folder.attributes() & kKindMask) == kKindDirectory;
}

// Folders do not take part in the name comparison, so two existing files "a/x.txt" and "b/x.txt"
// compare as 0: equal here does not mean the same path. The kinds are looked up on each call, so
// the order can change when files appear or vanish during a sort.
int compareFileNames(const HFileName* a, const HFileName* b) {
  int kindA = a ? a->attributes() & HFileName::kKindMask : 0;
  int kindB = b ? b->attributes() & HFileName::kKindMask : 0;
  if (kindA != kindB) return compareInts(kindA, kindB);
  std::unique_ptr<char[]> nameA(a ? a->parts(HFileName::kLastComponent) : nullptr);
  std::unique_ptr<char[]> nameB(b ? b->parts(HFileName::kLastComponent) : nullptr);
  if (platformKind() == kPlatformWindows) {
    strUpper(nameA.get());
    strUpper(nameB.get());
  }
  return compareStrings(nameA.get(), nameB.get());
}
