/*
 * Adapts a stream the caller owns to the data stream calls by passing them on; with a null stream,
 * transfers and size give 0 and isOpen reports 0.
 */
#include "foundation/io/HFileStream.h"

#include "foundation/io/HStream.h"

HFileStream::HFileStream(const HString& name, HStream* file) : name_(name), file_(file) {}

HString& HFileStream::name(HString& out) { return out = name_; }

int HFileStream::rewind() {
  if (!file_ || !file_->isUsable()) return 0;
  return file_->seek(HStream::kFromStart, 0) == 0 ? 1 : 0;
}

int HFileStream::read(void* buffer, int count) { return file_ ? file_->read(buffer, count) : 0; }

int HFileStream::write(const void* buffer, int count) { return file_ ? file_->write(buffer, count) : 0; }

int HFileStream::size() { return file_ ? file_->size() : 0; }

// No error is kept here, so callers learn of trouble from isOpen, rewind or the counts.
HString& HFileStream::errorText(HString& out) { return out = HString(); }

int HFileStream::isOpen() { return file_ && file_->isUsable() ? 1 : 0; }
