#pragma once

#include "foundation/io/HFilterStream.h"

// Reads another character stream through a 256-byte translation table (the
// table of a code page), for text that arrives in another Cyrillic code
// page.
class HTranslatingStream : public HFilterStream {
 public:
  // The table must outlive the stream.
  HTranslatingStream(HCharStream* source, const unsigned char* table, bool ownsSource)
      : HFilterStream(source, ownsSource), table_(table) {}

  // Both tables of the library map the end (0) to itself.
  char nextChar() override { return static_cast<char>(table_[static_cast<unsigned char>(source()->nextChar())]); }

 private:
  const unsigned char* table_;
};
