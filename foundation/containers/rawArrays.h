#pragma once

// Arrays of fixed-size plain elements kept as a bare heap block and a count
// that the caller holds. Each operation makes a new block of the new size
// and frees the old one, so a block must come from these operations.

// Returns the block with a copy of the size bytes at element added at the
// end; count grows by one.
void* arrayAppend(void* block, const void* element, int& count, int size);
// Returns the block without the element at index, null once it is empty;
// count shrinks by one. An index out of range changes nothing.
void* arrayRemoveAt(void* block, int index, int& count, int size);
