/*
 * Creates the shortcut by turning the embedded file's name into its installed path; the shell's
 * answer is the result.
 */
#include "foundation/io/HShellManager.h"
#include "setup/HEmbeddedFile.h"
#include "setup/HInstallTarget.h"
#include "setup/HShortcutEntry.h"

bool HShortcutEntry::create(HShellManager& shell, HShellFolder* group, const HInstallTarget& target) const {
  if (!group || !targetFile_) return false;
  HString name;
  targetFile_->name(name);
  HString path = target.filePath(name.text());
  return shell.createShortcut(group, title_.text(), path.text(), arguments_.text());
}
