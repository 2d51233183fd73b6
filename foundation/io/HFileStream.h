#pragma once

#include "foundation/io/HDataStream.h"

class HStream;

// A data stream over a random-access stream (typically an HFile) that the
// caller keeps alive and owns.
class HFileStream : public HDataStream {
 public:
  HFileStream(const HString& name, HStream* file);

  HString& name(HString& out) override;
  // Seeks the file to its start; fails when the file is not usable or the
  // seek does not reach offset 0, so a closed file is never copied as empty.
  int rewind() override;
  int read(void* buffer, int count) override;
  int write(const void* buffer, int count) override;
  int close() override { return 1; }
  int size() override;
  HString& errorText(HString& out) override;
  int isOpen() override;

 private:
  HString name_;
  HStream* file_;
};
