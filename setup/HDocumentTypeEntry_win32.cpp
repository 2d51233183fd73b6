/*
 * Passes the entry's texts and icon index to the shell manager and returns its answer.
 */
#include "foundation/io/HShellManager.h"
#include "setup/HDocumentTypeEntry.h"

bool HDocumentTypeEntry::registerWith(HShellManager& shell, const char* iconFile) const {
  return shell.registerFileType(extension_.text(), typeKey_.text(), description_.text(), iconFile, iconIndex_);
}
