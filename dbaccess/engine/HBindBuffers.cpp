/*
 * Hands out single heap values for binding and moves pieces of long data to and from the streams
 * that a bind list keeps by number.
 */
#include "dbaccess/engine/HBindBuffers.h"

#include "dbengine/sql/HBindList.h"

std::int32_t* HBindBuffers::newNumberWord(std::int32_t number) {
  // Each word is an allocation of its own, so growth of the vector moves only the owning pointers
  // and addresses handed out earlier stay valid.
  words_.push_back(std::make_unique<std::int32_t>(number));
  return words_.back().get();
}

std::int32_t* HBindBuffers::newInteger() { return newNumberWord(0); }

HDateTime* HBindBuffers::newDateTime() {
  dateTimes_.push_back(std::make_unique<HDateTime>());
  return dateTimes_.back().get();
}

int HBindBuffers::writeSegment(HBindList& list, int number, int offset, const void* bytes, int length) {
  HMemoryStream* stream = list.longBuffer(number);
  return stream ? stream->writeAt(offset, bytes, length) : 0;
}

int HBindBuffers::readSegment(const HBindList& list, int number, int offset, void* buffer, int length) {
  HMemoryStream* stream = list.longBuffer(number);
  return stream ? stream->readAt(offset, buffer, length) : 0;
}
