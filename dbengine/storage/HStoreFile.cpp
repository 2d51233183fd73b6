/*
 * Defines the interface's destructor out of line, in one place.
 */
#include "dbengine/storage/HStoreFile.h"

HStoreFile::~HStoreFile() = default;
