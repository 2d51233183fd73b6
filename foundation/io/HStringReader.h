#pragma once

#include "foundation/io/HCharReader.h"

// Reads a C string that it does not copy: the text must outlive the reader.
class HStringReader : public HCharReader {
 public:
  // text must not be null.
  explicit HStringReader(const char* text);

  int sourceLength() const override { return length_; }
  char charAt() const override;
  const char* sourceBytes() const override { return static_cast<const char*>(source()); }

 private:
  int length_;
};
