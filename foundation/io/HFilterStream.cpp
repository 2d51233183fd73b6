/*
 * Handles the wrapped source's lifetime and its repositioning; both ways of moving also zero the
 * offset, since characters counted before the move no longer apply.
 */
#include "foundation/io/HFilterStream.h"

HFilterStream::HFilterStream(HCharStream* source, bool ownsSource) : source_(source), ownsSource_(ownsSource) {}

HFilterStream::~HFilterStream() {
  if (ownsSource_) delete source_;
}

bool HFilterStream::seek(int position) {
  offset_ = 0;
  return source_->seek(position);
}

void HFilterStream::rewind() {
  offset_ = 0;
  source_->rewind();
}
