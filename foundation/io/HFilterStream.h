#pragma once

#include "foundation/io/HCharStream.h"

// A stream that reads another and changes its characters (code-page
// translation, tab expansion). Positions are the source's plus an offset the
// subclass keeps for characters it adds; seek and rewind drop the offset.
class HFilterStream : public HCharStream {
 public:
  HFilterStream(HCharStream* source, bool ownsSource);
  ~HFilterStream() override;
  HFilterStream(const HFilterStream&) = delete;
  HFilterStream& operator=(const HFilterStream&) = delete;

  // For filters made before their source exists; ownership stays as it was.
  void setSource(HCharStream* source) { source_ = source; }
  HCharStream* source() const { return source_; }

  int position() const override { return source_->position() + offset_; }
  int tell() const override { return source_->tell(); }
  bool seek(int position) override;
  void rewind() override;
  int toggleDirection() override { return source_->toggleDirection(); }
  int direction() const override { return source_->direction(); }
  int length() const override { return 0; }

 protected:
  int offset() const { return offset_; }
  void setOffset(int offset) { offset_ = offset; }

 private:
  HCharStream* source_;
  int offset_ = 0;
  bool ownsSource_;
};
