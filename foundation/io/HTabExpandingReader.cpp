#include "foundation/io/HTabExpandingReader.h"

#include "foundation/io/HFileCharReader.h"

namespace {
constexpr int kSourceBufferSize = 1024;
constexpr int kTabWidth = 8;
}  // namespace

HTabExpandingReader::HTabExpandingReader(const char* path)
    : HFilterStream(new HFileCharReader(path, kSourceBufferSize), true) {}

HTabExpandingReader::HTabExpandingReader(const HString& path) : HTabExpandingReader(path.text()) {}

void HTabExpandingReader::rewind() {
  HFilterStream::rewind();
  state_ = kNormal;
}

char HTabExpandingReader::handle(char c) {
  for (;;) {
    if (c == '\t') {
      state_ = kExpanding;
      count_ = forwards() ? kTabWidth - 1 : 0;
      return ' ';
    }
    if (c != '\r') return c;
    setOffset(offset() + (forwards() ? -1 : 1));
    c = source()->nextChar();
  }
}

char HTabExpandingReader::nextChar() {
  switch (state_) {
    case kExpanding:
      if (forwards()) {
        if (--count_ < 1) state_ = kNormal;
        setOffset(offset() + 1);
      } else {
        if (++count_ > kTabWidth - 2) state_ = kNormal;
        setOffset(offset() - 1);
      }
      return ' ';
    case kReversed: {
      char c = source()->nextChar();
      state_ = kNormal;
      if (c != '\r') return handle(c);
      source()->toggleDirection();
      source()->nextChar();
      source()->nextChar();
      source()->toggleDirection();
      setOffset(offset() + (forwards() ? 1 : -1));
      return nextChar();
    }
    case kNormal: return handle(source()->nextChar());
    default: return 0;
  }
}

int HTabExpandingReader::toggleDirection() {
  if (!source()->toggleDirection()) return 0;
  if (state_ == kNormal) {
    state_ = kReversed;
  } else if (state_ == kExpanding) {
    if (forwards()) {
      count_ += 2;
      setOffset(offset() - 2);
    } else {
      count_ -= 2;
      setOffset(offset() + 2);
    }
    source()->nextChar();
    source()->nextChar();
  }
  return 1;
}
