#include "foundation/io/HStringReader.h"

#include <cstring>

// The reader only ever reads through the pointer; the shared source field is
// untyped because other readers keep mutable sources there.
HStringReader::HStringReader(const char* text) : length_(static_cast<int>(std::strlen(text))) {
  setSourcePointer(const_cast<char*>(text));
}

char HStringReader::charAt() const { return static_cast<const char*>(source())[position()]; }
