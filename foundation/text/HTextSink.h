#pragma once

#include <cstdarg>

// Abstract text output. Every generated text of the system (messages, SQL,
// registry paths, captions) is produced by the library's printf into a sink.
class HTextSink {
 public:
  virtual ~HTextSink() = default;

  // Appends a NUL-terminated text.
  virtual void write(const char* text);
  virtual void flush();
  // Called once at the end of every formatted write; its result is what
  // printf returns.
  virtual int endWrite();

  // The library's printf (not the C library's): see HFormatItem for the
  // conversions. A null format writes nothing and returns 0.
  int printf(const char* format, ...);
  int vprintf(const char* format, va_list args);
};

// Discards everything written to it.
class HNullSink : public HTextSink {
 public:
  void write(const char* text) override;
};

// The process's one discarding sink.
HNullSink& nullSink();
