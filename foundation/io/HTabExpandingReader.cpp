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
      state_ = kNormal;
      char c = source()->nextChar();
      // A CR next to the last character read is stepped over from the other
      // side, so the character beyond it comes next; again for every further
      // CR, until the source runs into an end of the file.
      while (c == '\r') {
        source()->toggleDirection();
        source()->nextChar();
        source()->nextChar();
        source()->toggleDirection();
        setOffset(offset() + (forwards() ? 1 : -1));
        int before = source()->position();
        c = source()->nextChar();
        if (source()->position() != before + (forwards() ? 1 : -1)) break;
      }
      while (c == '\r') {
        setOffset(offset() + (forwards() ? -1 : 1));
        c = source()->nextChar();
      }
      // A TAB beyond the last character read stands for one blank here: only
      // the blank next to that character, not the whole expansion. At an end
      // of the file the source hands back the last character read itself, and
      // a TAB read before is expanded in full.
      if (c == '\t' && notYetRead()) return ' ';
      return handle(c);
    }
    case kNormal: return handle(source()->nextChar());
    default: return 0;
  }
}

// Whether the character the source delivered last lies beyond the place
// where the direction was reversed, that is, had not been read before.
bool HTabExpandingReader::notYetRead() const {
  if (forwards()) return source()->position() - 1 <= reversedAt_;
  return source()->position() + 1 >= reversedAt_;
}

int HTabExpandingReader::toggleDirection() {
  reversedAt_ = source()->position();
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
    // Two reads step back over the character after the TAB and the TAB
    // itself. When the TAB was the file's last byte there is no character
    // after it and the source's first read already delivers the TAB, so a
    // second read would swallow the character before it.
    source()->nextChar();
    if (notYetRead()) source()->nextChar();
  }
  return 1;
}
