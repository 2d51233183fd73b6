/*
 * Builds positioned access from the virtual seek, read and write; the stream's position moves and
 * is not put back.
 */
#include "foundation/io/HStream.h"

HStream::~HStream() = default;

int HStream::readAt(int offset, void* buffer, int count) {
  if (offset < 0 || seek(kFromStart, offset) != offset) return 0;
  return read(buffer, count);
}

int HStream::writeAt(int offset, const void* buffer, int count) {
  if (offset < 0 || seek(kFromStart, offset) != offset) return 0;
  return write(buffer, count);
}
