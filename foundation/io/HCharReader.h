#pragma once

#include "foundation/io/HCharStream.h"

// A character stream over a source that can be read at any position: a C
// string, a byte buffer, a file, a document. Subclasses say what the source
// is and how to read one character of it; the walk is shared.
class HCharReader : public HCharStream {
 public:
  int position() const override { return position_; }
  int tell() const override { return position_; }
  // Any position is accepted; nextChar pulls one outside the text back in.
  bool seek(int position) override;
  void rewind() override;
  int toggleDirection() override;
  int direction() const override { return backwards_ ? kBackwards : kForwards; }
  int length() const override { return sourceLength(); }
  char nextChar() override;

  // Readers whose source is one block of memory give it as a forward run.
  const char* forwardRun(int& n) override;
  void skipForward(int n) override { position_ += n; }

  virtual int sourceLength() const = 0;
  // Called only with 0 <= position() < sourceLength().
  virtual char charAt() const = 0;
  // The source's bytes when they lie in one block of memory, else null.
  virtual const char* sourceBytes() const { return nullptr; }

 protected:
  HCharReader() = default;

  void* source() const { return source_; }
  void setSourcePointer(void* source) { source_ = source; }

 private:
  int position_ = 0;
  int backwards_ = 0;
  void* source_ = nullptr;
};
