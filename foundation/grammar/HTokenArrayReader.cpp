/*
 * Hands out a token array's elements one at a time in either direction, position_ being the index
 * given next.
 */
#include "foundation/grammar/HTokenArrayReader.h"

void HTokenArrayReader::rewind() { position_ = direction_ == 0 ? 0 : length() - 1; }

int HTokenArrayReader::toggleDirection() {
  // The position stays put: after token 0 of three, turning back gives 1, then 0.
  direction_ = direction_ == 0 ? 1 : 0;
  return direction_;
}

HToken HTokenArrayReader::nextToken() {
  int count = length();
  if (direction_ == 0) {
    if (position_ < 0) position_ = 0;
    if (position_ < count) return *tokens_->at(position_++);
  } else {
    if (position_ >= count) position_ = count - 1;
    if (position_ >= 0) return *tokens_->at(position_--);
  }
  return HToken();
}
