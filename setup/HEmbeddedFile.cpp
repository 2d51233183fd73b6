/*
 * Sets up the block stream under the file's name and keeps the date-time beside it.
 */
#include "setup/HEmbeddedFile.h"

HEmbeddedFile::HEmbeddedFile(const char* name, const unsigned char* const* blocks, int size, int blockSize,
                             const HDateTime& storedDateTime)
    : HEmbeddedBlockStream(HString(name), blocks, size, blockSize), storedDateTime_(storedDateTime) {}
