#pragma once

#include <cstdarg>

class HTextSink;

// Where a database reports the failures of the statements it generates and
// runs.
class HDatabaseErrorSink {
 public:
  HDatabaseErrorSink() = default;
  HDatabaseErrorSink(const HDatabaseErrorSink&) = delete;
  HDatabaseErrorSink& operator=(const HDatabaseErrorSink&) = delete;
  virtual ~HDatabaseErrorSink();

  virtual void vprintf(const char* format, va_list args) = 0;
  // The message and the statement it came from.
  virtual void report(const char* message, const char* statement);

  void printf(const char* format, ...);
};

// The usual sink: a text sink, with an optional prefix line before every
// message and the text sink's flush after it as the end-of-message notice.
class HStandardErrorSink : public HDatabaseErrorSink {
 public:
  // The text sink is not owned; the prefix is copied (null: none).
  explicit HStandardErrorSink(HTextSink* sink, const char* prefix = nullptr);
  ~HStandardErrorSink() override;

  void vprintf(const char* format, va_list args) override;

 private:
  HTextSink* sink_;
  char* prefix_;
};
