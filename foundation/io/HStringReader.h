#pragma once

#include "foundation/io/HCharReader.h"

// Reads a C string that it does not copy: the text must outlive the reader.
class HStringReader : public HCharReader {
 public:
  // text must not be null.
  explicit HStringReader(const char* text);

  int sourceLength() const override { return length_; }
  char charAt() const override;

 private:
  int length_;
};
