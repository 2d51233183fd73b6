#pragma once

#include <cstdint>

#include "foundation/io/HDataStream.h"
#include "foundation/io/HFile.h"

// A data stream that opens its own file and remembers why opening failed, so
// that the copy process can report it.
class HFileSource : public HDataStream {
 public:
  HFileSource(const HString& path, std::uint16_t fileFlags);

  HString& name(HString& out) override;
  // Moves the file back to its start; fails when the file is not open.
  int rewind() override;
  int read(void* buffer, int count) override;
  int write(const void* buffer, int count) override;
  int close() override { return 1; }
  int size() override;
  // "Can't open file <path>.\nError <code>" when the file is not open, else
  // empty.
  HString& errorText(HString& out) override;
  int isOpen() override { return file_.isOpen() ? 1 : 0; }

  HFile& file() { return file_; }
  int openError() const { return openError_; }

 private:
  HString path_;
  HFile file_;
  int openError_ = 0;
};
