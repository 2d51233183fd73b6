// The values of the ground floor (dates, times, strings, code pages) as they
// meet streams. They live with the streams, so that text and time need
// nothing of io.
#include <cstdint>
#include <memory>

#include "foundation/io/HMemoryStream.h"
#include "foundation/io/HStream.h"
#include "foundation/io/HTranslatingStream.h"
#include "foundation/text/HCodePage.h"
#include "foundation/text/HString.h"
#include "foundation/time/HDate.h"
#include "foundation/time/HTime.h"

// A short read keeps the fallback day, so a partial record is never decoded.
HDate::HDate(HStream& stream) : dayNumber_(kFallbackDayNumber) {
  std::uint8_t bytes[kStoredSize];
  if (stream.read(bytes, kStoredSize) == kStoredSize) dayNumber_ = load(bytes).dayNumber_;
}

bool HDate::write(HStream& stream) const {
  std::uint8_t bytes[kStoredSize];
  store(bytes);
  return stream.write(bytes, kStoredSize) == kStoredSize;
}

bool HDate::writeBigEndian(HStream& stream) const {
  std::uint8_t bytes[kStoredSize];
  storeBigEndian(bytes);
  return stream.write(bytes, kStoredSize) == kStoredSize;
}

// As with dates, only a full record is decoded; a short read leaves the time at 0 milliseconds.
HTime::HTime(HStream& stream) : milliseconds_(0) {
  std::uint8_t bytes[kStoredSize];
  if (stream.read(bytes, kStoredSize) == kStoredSize) milliseconds_ = load(bytes).milliseconds_;
}

bool HTime::write(HStream& stream) const {
  std::uint8_t bytes[kStoredSize];
  store(bytes);
  return stream.write(bytes, kStoredSize) == kStoredSize;
}

bool HTime::writeBigEndian(HStream& stream) const {
  std::uint8_t bytes[kStoredSize];
  storeBigEndian(bytes);
  return stream.write(bytes, kStoredSize) == kStoredSize;
}

// Delegating to the default constructor first means that an empty stream leaves a valid empty
// string.
HString::HString(const HMemoryStream& stream) : HString() {
  int n = stream.contentSize();
  if (n <= 0) return;
  // Without a source text this only gives text_ its room for n characters, so it must come before
  // copyOut, which fills it.
  adoptCopy(nullptr, n);
  stream.copyOut(0, text_, n);
}

// Translates the stream in place, writing each block back where it was read. With 10 bytes and
// blockSize 4 the blocks start at 0, 4 and 8, and the empty read at 10 ends with 1. A short write
// returns 0 and leaves the earlier blocks translated.
int HCodePage::translateStream(HStream& stream, int blockSize) const {
  if (blockSize <= 0) return 1;
  std::unique_ptr<char[]> block(new char[static_cast<std::size_t>(blockSize)]);
  for (int p = 0;;) {
    int n = stream.readAt(p, block.get(), blockSize);
    if (n <= 0) return 1;
    for (int i = 0; i < n; ++i) block[i] = translate(block[i]);
    if (stream.writeAt(p, block.get(), n) != n) return 0;
    // Advancing by the bytes read, not by blockSize, keeps a short read from skipping data.
    p += n;
  }
}

HTranslatingStream* HCodePage::createReader() const { return new HTranslatingStream(nullptr, table_, false); }

HTranslatingStream* codePageReader(const HPtrArray<HCodePage>& list, int i) {
  const HCodePage* page = list.at(i);
  return page ? page->createReader() : nullptr;
}
