/*
 * Writes and reads tagged records as a header word followed by a payload, each word going through
 * the little-endian helpers. The read method takes the header, branches on its kind bits and sets
 * the record's tag only after the payload is accepted, so every early return leaves tag 0. Without
 * a stream the writes return 0 and a read gives an empty record.
 */
#include "foundation/serial/HBinaryTagStream.h"

#include <cstring>
#include <vector>

#include "foundation/io/HFile.h"
#include "foundation/io/HStream.h"
#include "foundation/time/storedWords.h"

namespace {
constexpr std::uint16_t kWriteFlags = HFile::kWrite | HFile::kCreateAlways;
constexpr std::uint16_t kReadFlags = HFile::kRead;

// The tag has to fit in the low 16 bits, because it is combined with the kind unmasked: tag 5 as a
// text gives 0x10005.
std::uint32_t header(std::int32_t tag, std::uint32_t kind) { return static_cast<std::uint32_t>(tag) | kind; }
}  // namespace

HBinaryTagStream::HBinaryTagStream(const char* path, bool forWriting)
    : stream_(new HFile(path, forWriting ? kWriteFlags : kReadFlags)), ownsStream_(true) {}

HBinaryTagStream::HBinaryTagStream(HStream* stream) : stream_(stream), ownsStream_(false) {
  if (stream_) stream_->seek(HStream::kFromStart, 0);
}

HBinaryTagStream::~HBinaryTagStream() {
  if (ownsStream_) delete stream_;
}

int HBinaryTagStream::writeInt(std::int32_t tag, std::int32_t value) {
  if (!stream_) return 0;
  std::uint8_t bytes[8];
  storeLittleEndian32(header(tag, kKindInt), bytes);
  storeLittleEndian32(static_cast<std::uint32_t>(value), bytes + 4);
  return stream_->write(bytes, sizeof bytes);
}

int HBinaryTagStream::writeString(std::int32_t tag, const char* text) {
  if (!stream_) return 0;
  std::size_t length = text ? std::strlen(text) : 0;
  // The comparison is made in size_t before narrowing, so a huge length cannot turn into a
  // negative count.
  std::int32_t n =
      length > static_cast<std::size_t>(kMaxTextLength) ? kMaxTextLength : static_cast<std::int32_t>(length);
  std::uint8_t bytes[8];
  storeLittleEndian32(header(tag, kKindText), bytes);
  storeLittleEndian32(static_cast<std::uint32_t>(n), bytes + 4);
  int written = stream_->write(bytes, sizeof bytes);
  if (text) written = stream_->write(text, n);
  return written;
}

int HBinaryTagStream::writeReal(std::int32_t tag, double value) {
  if (!stream_) return 0;
  std::uint8_t head[4];
  storeLittleEndian32(header(tag, kKindReal), head);
  stream_->write(head, sizeof head);
  std::uint64_t bits;
  // The bit pattern is copied and split into two words, low half first; the read joins them in the
  // same order.
  std::memcpy(&bits, &value, sizeof bits);
  std::uint8_t bytes[8];
  storeLittleEndian32(static_cast<std::uint32_t>(bits), bytes);
  storeLittleEndian32(static_cast<std::uint32_t>(bits >> 32), bytes + 4);
  return stream_->write(bytes, sizeof bytes);
}

int HBinaryTagStream::writeBlock(std::int32_t tag, const void* data, std::int32_t size) {
  if (!stream_) return 0;
  if (size < 0) size = 0;
  std::uint8_t word[4];
  storeLittleEndian32(header(tag, kKindBlock), word);
  stream_->write(word, sizeof word);
  storeLittleEndian32(static_cast<std::uint32_t>(size), word);
  int written = stream_->write(word, sizeof word);
  if (size >= 1) written = stream_->write(data, size);
  return written;
}

int HBinaryTagStream::writeStreamBlock(std::int32_t tag, HStream* source) {
  int size = source ? source->size() : 0;
  if (size < 1) return writeBlock(tag, nullptr, 0);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size));
  // A short read shrinks the block to the bytes received, and writeBlock turns a negative result
  // into 0, so the stored count matches the data behind it.
  int got = source->readAt(0, buffer.data(), size);
  return writeBlock(tag, buffer.data(), got);
}

int HBinaryTagStream::remainingBytes() const {
  if (!stream_) return 0;
  int size = stream_->size();
  int position = stream_->position();
  // With size 100 and position 92 this gives 8; a position at the end, past it or below 0 gives 0.
  return size > position && position >= 0 ? size - position : 0;
}

std::uint32_t HBinaryTagStream::readWord(bool* complete) {
  std::uint8_t bytes[4] = {0, 0, 0, 0};
  int got = stream_->read(bytes, sizeof bytes);
  // Lets the caller tell the end of the stream from a stored zero word.
  if (complete) *complete = got == 4;
  return loadLittleEndian32(bytes);
}

void HBinaryTagStream::read(HTagRecord& record) {
  record.reset();
  if (!stream_) return;
  bool complete = false;
  std::uint32_t head = readWord(&complete);
  if (!complete) return;

  switch (head & kKindMask) {
    case kKindText: {
      std::int32_t n = static_cast<std::int32_t>(readWord());
      // A stored count of 0x80000000 or more becomes negative in the cast and is refused here,
      // before the addition of 1 and the allocation.
      if (n < 0 || n > kMaxTextLength || n > remainingBytes()) return;
      record.text = new char[static_cast<std::size_t>(n) + 1];
      if (stream_->read(record.text, n) < n) return;
      record.text[n] = '\0';
      break;
    }
    case kKindReal: {
      std::uint64_t low = readWord();
      std::uint64_t high = readWord();
      std::uint64_t bits = low | high << 32;
      std::memcpy(&record.real, &bits, sizeof bits);
      break;
    }
    case kKindBlock: {
      std::int32_t n = static_cast<std::int32_t>(readWord());
      if (n < 0 || n > remainingBytes()) return;
      // An empty block leaves text null and is told from a failed read by its tag.
      if (n != 0) {
        // One byte more than the block holds, set to NUL, so that a block
        // found where a text was expected cannot be read past its end.
        record.text = new char[static_cast<std::size_t>(n) + 1];
        if (stream_->read(record.text, n) < n) return;
        record.text[n] = '\0';
      }
      record.value = n;
      break;
    }
    // Integers and any kind not handled above are taken as one value word.
    default: record.value = static_cast<std::int32_t>(readWord()); break;
  }
  // Clears the kind bits, so header 0x10005 gives tag 5.
  record.tag = static_cast<std::int32_t>(head & ~kKindMask);
}

bool HBinaryTagStream::isOpen() const { return stream_ && stream_->isUsable(); }

// No record is shorter than the minimum, so this is an upper bound: 20 bytes left can hold at most
// 2 records.
int HBinaryTagStream::maxRecordsLeft() const { return remainingBytes() / kMinRecordSize; }
