#include "foundation/datamodel/HDriveList.h"

// One file system with one root takes the place of the drive letters.
std::vector<std::string> HDriveList::platformDriveRoots() { return {"/"}; }
