#pragma once

#include "foundation/containers/HByteBuffer.h"
#include "foundation/process/HBackgroundProcess.h"
#include "foundation/text/HString.h"

class HDataStream;
class HFilterStream;

// Copies one data stream into another in blocks. Driven synchronously
// (begin, step until it returns false, end) by the setup program, or run on
// a thread through HBackgroundProcess::start. A copy process serves one
// copy: its position is never reset.
class HCopyProcess : public HBackgroundProcess {
 public:
  // Neither stream is owned. A null name leaves the name empty, so that the
  // source's name is used.
  HCopyProcess(HDataStream* source, HDataStream* target, int blockSize, const char* name);
  ~HCopyProcess() override;

  // The own name, else the source's name, else empty.
  HString& name(HString& out) override;
  // begin, then step while running and the last step succeeded, then end.
  void run() override;
  // The source's error text, or "No source data" without a source.
  virtual HString& errorText(HString& out);

  // Rewinds both streams and takes the source's size as the total; false
  // (state failed) when either stream is missing or cannot be rewound.
  bool begin();
  // Copies one block; true while the copy may continue.
  bool step();
  // Closes both streams; a complete copy has then succeeded.
  void end();

  HDataStream* source() const { return source_; }
  HDataStream* target() const { return target_; }
  int blockSize() const { return buffer_.length(); }

 protected:
  // For derived classes that supply their own source or byte filter. The
  // filter is not owned; its source is replaced by a reader over each block
  // while the block is filtered, and put back afterwards.
  void setSource(HDataStream* source) { source_ = source; }
  void setFilter(HFilterStream* filter) { filter_ = filter; }
  HFilterStream* filter() const { return filter_; }

 private:
  void applyFilter(int count);

  HDataStream* source_;
  HByteBuffer buffer_;
  HString name_;
  HDataStream* target_;
  HFilterStream* filter_ = nullptr;
};
