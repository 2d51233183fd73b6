/*
 * Keeps the installation folder as a heap text and derives from it the file paths, the folder
 * macro and the product's registry key. The folder may change freely until prepare, which copies
 * it into the macro; a later change would reach filePath but not the macro. Paths are joined from
 * the trimmed folder, so they have one separator before the file name.
 */
#include "setup/HInstallTarget.h"

#include <cstring>

#include "foundation/io/systemFunctions.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"

namespace {
// The folder texts go in as arguments, never as the format: a folder may
// hold '%'.
constexpr const char* kProductKeyFormat = "Software\\%s\\%s";
constexpr const char* kDefaultFolderFormat = "%s\\%s\\%s";
constexpr const char* kFilePathFormat = "%s\\%s";
}  // namespace

HInstallTarget::HInstallTarget(const char* maker, const char* product)
    : maker_(maker ? maker : kDefaultMaker), product_(product) {}

HInstallTarget::~HInstallTarget() { delete[] installDir_; }

void HInstallTarget::setInstallDir(const char* folder) {
  // Copying before freeing lets the caller pass the current installDir() itself.
  char* copy = strDup(folder);
  delete[] installDir_;
  installDir_ = copy;
}

void HInstallTarget::useDefaultInstallDir() {
  HStringBuilder builder;
  HString programFiles = getProgramFilesDir();
  formatString(builder, kDefaultFolderFormat, programFiles.text(), maker_.text(), product_.text());
  setInstallDir(builder.text());
}

// Trimming turns "C:\" into "C:", and filePath then gives "C:\name" without a doubled separator.
// The stored text is left as typed.
HString HInstallTarget::folderText() const {
  if (!installDir_) return HString();
  int length = static_cast<int>(std::strlen(installDir_));
  while (length > 0 && (installDir_[length - 1] == '\\' || installDir_[length - 1] == '/')) --length;
  return HString(installDir_, length);
}

HString HInstallTarget::filePath(const char* fileName) const {
  HStringBuilder builder;
  HString folder = folderText();
  formatString(builder, kFilePathFormat, folder.text(), fileName);
  return builder.toString();
}

bool HInstallTarget::isFullPath(const char* folder) {
  if (!folder) return false;
  auto separator = [](char c) { return c == '\\' || c == '/'; };
  // The tests run from left to right and stop at the first mismatch, so a short text is not read
  // past its NUL. "C:\x" and "\\server\share" pass; "C:x" and "\x" do not.
  bool letter = (folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z');
  if (letter && folder[1] == ':' && separator(folder[2])) return true;
  return separator(folder[0]) && separator(folder[1]) && folder[2] && !separator(folder[2]);
}

void HInstallTarget::prepare() {
  // The macro names the folder as filePath joins it, so a value such as
  // "$PROGRAMDIR/morvanta.mvq" names the installed file also for "C:\".
  HString folder = folderText();
  // The macro list owns its values, so it gets a heap copy, and a missing folder becomes an empty
  // text instead of null.
  macros_.set(kProgramDirMacro, strDup(folder.text() ? folder.text() : ""), 0);
  replacer_ = std::make_unique<HKeywordReplacer>(macros_);

  // isPrepared is already true here and does not depend on the key, so users of productKey must
  // still check it for null.
  HRegistryKey* root = registry_.openRoot(HRegistry::kCurrentUser, true);
  HStringBuilder path;
  formatString(path, kProductKeyFormat, maker_.text(), product_.text());
  productKey_ = registry_.openKey(root, path.text());
}
