/*
 * Formats database errors and passes them on, with every path ending in the sink's own vprintf.
 * The standard sink writes to a text sink that must outlive it, and drops messages when it has
 * none.
 */
#include "dbaccess/HDatabaseErrorSink.h"

#include "foundation/text/HTextSink.h"
#include "foundation/text/heapStrings.h"

HDatabaseErrorSink::~HDatabaseErrorSink() = default;

void HDatabaseErrorSink::printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vprintf(format, args);
  va_end(args);
}

void HDatabaseErrorSink::report(const char* message, const char* statement) {
  // Either part may be null and then prints as empty, but the "SQL:" line is written regardless.
  printf("%s\nSQL:\n%s\n", message ? message : "", statement ? statement : "");
}

HStandardErrorSink::HStandardErrorSink(HTextSink* sink, const char* prefix) : sink_(sink), prefix_(strDup(prefix)) {}

HStandardErrorSink::~HStandardErrorSink() { delete[] prefix_; }

void HStandardErrorSink::vprintf(const char* format, va_list args) {
  if (!sink_) return;
  if (prefix_) sink_->printf("%s\n", prefix_);
  sink_->vprintf(format, args);
  sink_->flush();
}
