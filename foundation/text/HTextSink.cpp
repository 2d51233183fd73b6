#include "foundation/text/HTextSink.h"

#include <cstring>
#include <string>

#include "foundation/text/HFormatItem.h"

void HTextSink::write(const char*) {}

void HTextSink::flush() {}

int HTextSink::endWrite() { return 0; }

int HTextSink::printf(const char* format, ...) {
  if (!format) return 0;
  va_list args;
  va_start(args, format);
  int result = vprintf(format, args);
  va_end(args);
  return result;
}

int HTextSink::vprintf(const char* format, va_list args) {
  if (!format) return 0;
  // Plain runs are written in one call each: they are cut out of a private
  // copy of the format by putting a NUL where each conversion starts.
  std::string copy(format);
  char* text = copy.data();
  int n = static_cast<int>(copy.size());
  va_list cursor;
  va_copy(cursor, args);
  int runStart = 0;
  int i = 0;
  while (i < n) {
    if (text[i] != '%') {
      ++i;
      continue;
    }
    text[i] = '\0';
    write(text + runStart);
    text[i] = '%';
    int p = i + 1;
    HFormatItem item;
    if (HFormatItem::parse(text, p, item)) item.format(*this, cursor);
    // With no conversion letter up to the end p stays put: the '%' itself is
    // dropped and the rest is plain text.
    i = p;
    runStart = p;
  }
  write(text + runStart);
  va_end(cursor);
  return endWrite();
}

void HNullSink::write(const char*) {}

HNullSink& nullSink() {
  static HNullSink sink;
  return sink;
}
