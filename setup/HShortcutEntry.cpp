/*
 * Keeps the shortcut's texts and a borrowed file pointer for create.
 */
#include "setup/HShortcutEntry.h"

HShortcutEntry::HShortcutEntry(const char* title, HEmbeddedFile* targetFile, const char* arguments)
    : title_(title), arguments_(arguments), targetFile_(targetFile) {}
