#pragma once

#include <memory>

#include "foundation/io/HCharStream.h"
#include "foundation/io/HFile.h"
#include "foundation/text/HString.h"

// A character stream over a file that reads forwards or backwards through a
// window of buffer-size bytes, so per-character reads cost one platform read
// per window.
class HFileCharReader : public HCharStream {
 public:
  // A buffer size below 1 is taken as 1.
  HFileCharReader(const char* path, int bufferSize);
  HFileCharReader(const HString& path, int bufferSize);

  int position() const override { return bufferStart_ + index_; }
  // Forwards the window starts at p; backwards it ends at p, so the next
  // read delivers p either way. Always true.
  bool seek(int p) override;
  void rewind() override;
  // Always succeeds and returns 1.
  int toggleDirection() override;
  int direction() const override { return backwards_ ? kBackwards : kForwards; }
  char nextChar() override;
  // The rest of the window, forwards.
  const char* forwardRun(int& n) override;
  void skipForward(int n) override;

  bool isOpen() const { return file_.isOpen(); }

 private:
  void fill(int offset, int count);
  void placeBackwards(int p);

  HFile file_;
  int bufferSize_;
  std::unique_ptr<char[]> buffer_;
  int buffered_ = 0;
  int index_ = 0;
  int bufferStart_ = 0;
  bool backwards_ = false;
};
