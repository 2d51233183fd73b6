#pragma once

#include "foundation/text/HString.h"

class HEmbeddedFile;
class HInstallTarget;
class HShellFolder;
class HShellManager;

// A Start-menu shortcut to one installed file.
class HShortcutEntry {
 public:
  // The file is not owned; null arguments mean none.
  HShortcutEntry(const char* title, HEmbeddedFile* targetFile, const char* arguments);
  virtual ~HShortcutEntry() = default;
  HShortcutEntry(const HShortcutEntry&) = delete;
  HShortcutEntry& operator=(const HShortcutEntry&) = delete;

  const HString& title() const { return title_; }
  const HString& arguments() const { return arguments_; }
  HEmbeddedFile* targetFile() const { return targetFile_; }

  // "<group>\<title>.lnk" to the target file in the installation folder
  // (Windows only). False for a null group or file, or when the shell
  // refuses.
  bool create(HShellManager& shell, HShellFolder* group, const HInstallTarget& target) const;

 private:
  HString title_;
  HString arguments_;
  HEmbeddedFile* targetFile_;
};
