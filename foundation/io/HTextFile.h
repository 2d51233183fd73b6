#pragma once

#include "foundation/io/HFile.h"
#include "foundation/io/HFileName.h"
#include "foundation/text/HString.h"
#include "foundation/text/HTextSink.h"

// A text sink that writes a file (created, or truncated when it exists) with
// CR LF line ends, as the platform's text needs them.
class HTextFile : public HTextSink {
 public:
  explicit HTextFile(const char* path);
  explicit HTextFile(const HString& path);
  // The whole path of name.
  explicit HTextFile(const HFileName& name);
  HTextFile(const HTextFile&) = delete;
  HTextFile& operator=(const HTextFile&) = delete;

  // Each LF that does not already follow a CR is written as CR LF, so text
  // that carries CR LF already keeps it; one file write per call.
  void write(const char* text) override;
  void flush() override;

  bool isOpen() const { return file_.isOpen(); }

 private:
  HFile file_;
  // Whether the last byte written was a CR: a CR LF split across two writes
  // stays CR LF.
  bool lastWasCr_ = false;
};
