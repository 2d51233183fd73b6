#pragma once

#include "foundation/containers/HByteBuffer.h"
#include "foundation/text/HString.h"
#include "foundation/text/HTextSink.h"

// A text sink that collects its output in memory. The buffer always holds
// the text written so far followed by one NUL.
class HStringBuilder : public HTextSink {
 public:
  HStringBuilder();

  void write(const char* text) override;

  // Valid until the next write, reset or destruction.
  const char* text() const { return buffer_.data(); }
  int length() const { return buffer_.length() - 1; }
  // The text becomes empty; the capacity stays.
  void reset();
  HString toString() const { return HString(buffer_.data(), length()); }
  const HByteBuffer& buffer() const { return buffer_; }

 private:
  HByteBuffer buffer_;
};

// Formats into the builder, which starts empty, and returns it.
HStringBuilder& formatString(HStringBuilder& builder, const char* format, ...);
HStringBuilder& vformatString(HStringBuilder& builder, const char* format, va_list args);
