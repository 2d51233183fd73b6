#include "foundation/text/HStringBuilder.h"

#include <cstring>

namespace {
constexpr int kInitialCapacity = 8;
constexpr int kInitialGrowBy = 4088;  // the first growth makes 4,096 bytes
// Past 64 KB the builder grows in 64 KB steps: the database engine keeps its
// message buffers and the SQL texts it receives in builders.
constexpr int kLargeText = 0x10000;
}  // namespace

HStringBuilder::HStringBuilder() : buffer_(kInitialCapacity, kInitialGrowBy) {
  buffer_.setFlags(HByteBuffer::kPlainCopy);
  buffer_.addChar('\0');
}

void HStringBuilder::write(const char* text) {
  if (!text || !*text) return;
  // The text replaces the terminating NUL, then a new NUL follows.
  buffer_.setSize(buffer_.length() - 1, false);
  buffer_.append(text, static_cast<int>(std::strlen(text)));
  buffer_.addChar('\0');
  if (buffer_.length() > kLargeText) buffer_.setGrowBy(kLargeText);
}

void HStringBuilder::reset() {
  buffer_.clear();
  buffer_.addChar('\0');
}

HStringBuilder& vformatString(HStringBuilder& builder, const char* format, va_list args) {
  builder.reset();
  if (format) builder.vprintf(format, args);
  return builder;
}

HStringBuilder& formatString(HStringBuilder& builder, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vformatString(builder, format, args);
  va_end(args);
  return builder;
}
