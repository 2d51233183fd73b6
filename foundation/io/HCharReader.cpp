#include "foundation/io/HCharReader.h"

bool HCharReader::seek(int position) {
  position_ = position;
  return true;
}

void HCharReader::rewind() { position_ = backwards_ ? sourceLength() - 1 : 0; }

int HCharReader::toggleDirection() {
  backwards_ = !backwards_;
  return direction();
}

// The position always names the next character to read in the current
// direction, so after a toggle the first read returns the character next to
// the last one read, and a position that ran off one end is pulled back.
const char* HCharReader::forwardRun(int& n) {
  n = 0;
  const char* bytes = backwards_ ? nullptr : sourceBytes();
  int size = sourceLength();
  if (!bytes || position_ < 0 || position_ >= size) return nullptr;
  n = size - position_;
  return bytes + position_;
}

char HCharReader::nextChar() {
  int size = sourceLength();
  if (!backwards_) {
    if (position_ < 0) position_ = 0;
    if (position_ >= size) return 0;
    char c = charAt();
    ++position_;
    return c;
  }
  if (position_ >= size) position_ = size - 1;
  if (position_ < 0) return 0;
  char c = charAt();
  --position_;
  return c;
}
