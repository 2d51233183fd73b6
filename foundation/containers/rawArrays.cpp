/*
 * Resizes a bare block by one element per call, copying raw bytes into a new allocation. The
 * caller must store the returned pointer, since a successful call frees the old block.
 */
#include "foundation/containers/rawArrays.h"

#include <cstddef>
#include <cstring>

void* arrayAppend(void* block, const void* element, int& count, int size) {
  // A null block counts as empty whatever count says: null with count 5 ends with count 1.
  int kept = block && count > 0 ? count : 0;
  std::size_t elementSize = static_cast<std::size_t>(size);
  char* grown = new char[(static_cast<std::size_t>(kept) + 1) * elementSize];
  if (kept > 0) std::memcpy(grown, block, static_cast<std::size_t>(kept) * elementSize);
  std::memcpy(grown + static_cast<std::size_t>(kept) * elementSize, element, elementSize);
  // Freed only after the copy, so element may point into the old block.
  delete[] static_cast<char*>(block);
  count = kept + 1;
  return grown;
}

void* arrayRemoveAt(void* block, int index, int& count, int size) {
  if (!block || index < 0 || index >= count) return block;
  char* old = static_cast<char*>(block);
  if (count == 1) {
    delete[] old;
    count = 0;
    return nullptr;
  }
  std::size_t elementSize = static_cast<std::size_t>(size);
  // With 4 elements of 8 bytes and index 1, before is 8 and after is 16.
  std::size_t before = static_cast<std::size_t>(index) * elementSize;
  std::size_t after = static_cast<std::size_t>(count - index - 1) * elementSize;
  char* shrunk = new char[before + after];
  std::memcpy(shrunk, old, before);
  std::memcpy(shrunk + before, old + before + elementSize, after);
  delete[] old;
  count -= 1;
  return shrunk;
}
