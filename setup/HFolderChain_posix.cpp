/*
 * Removes a folder with rmdir, which refuses one that still has entries.
 */
#include <unistd.h>

#include "setup/HFolderChain.h"

bool HFolderChain::platformRemoveEmptyFolder(const std::string& path) { return rmdir(path.c_str()) == 0; }
