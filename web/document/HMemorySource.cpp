/*
 * Backs a document source with one memory stream that both the byte view and the character view
 * read.
 */
#include "web/document/HMemorySource.h"

HMemorySource::HMemorySource(const HUrl& url, int blockSize)
    : url_(url), stream_(blockSize, streamName(url)), reader_(stream_) {}

HMemorySource::~HMemorySource() = default;

HString HMemorySource::streamName(const HUrl& url) {
  HString name;
  return url.toString(name);
}

char HMemorySource::Reader::charAt() const {
  // Set first, so the result is defined even if copyOut writes nothing.
  char c = 0;
  stream_.copyOut(position(), &c, 1);
  return c;
}
