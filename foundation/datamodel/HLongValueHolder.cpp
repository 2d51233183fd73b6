/*
 * Keeps long texts and raw bytes in a memory stream and passes them to and from a driver through a
 * separate chunk buffer. For a bind, setValue fills and rewinds the stream, and transferChunk then
 * reads it piece by piece. For a fetch, acceptsColumnType empties the stream and transferChunk
 * appends each piece the driver left in the buffer. The subclasses supply the column type and the
 * form of the value block.
 */
#include "foundation/datamodel/HLongValueHolder.h"

#include <cstring>
#include <new>

namespace {

// Copies every byte of the source in pieces of the chunk size. The source's
// read position is left alone: the copy reads by offset.
void copyStream(HMemoryStream& target, const HMemoryStream& source, int chunkSize) {
  if (chunkSize <= 0) chunkSize = HRawColumnValue::kBlockSize;
  std::unique_ptr<unsigned char[]> piece(new (std::nothrow) unsigned char[static_cast<std::size_t>(chunkSize)]);
  if (!piece) return;
  for (int offset = 0; offset < source.contentSize();) {
    int n = source.copyOut(offset, piece.get(), chunkSize);
    if (n <= 0 || target.write(piece.get(), n) != n) return;
    offset += n;
  }
}

}  // namespace

HLongValueHolder::HLongValueHolder(std::int32_t blockSize) : stream_(blockSize), chunkSize_(0) {
  renewBuffer(blockSize);
}

// Replaces the buffer, so an address handed out earlier by bindInfo is no longer valid. A negative
// size counts as 0.
void HLongValueHolder::renewBuffer(std::int32_t chunkSize) {
  chunkSize_ = chunkSize < 0 ? 0 : chunkSize;
  buffer_.reset(new (std::nothrow) char[static_cast<std::size_t>(chunkSize_) + 1]);
  // With no buffer the chunk size must be 0 as well; transferChunk then moves nothing.
  if (!buffer_) chunkSize_ = 0;
}

int HLongValueHolder::writeSqlLiteral(HTextSink&, HDatabaseLiterals*) { return 0; }

// More than a test: the old value is gone even when the type is refused.
int HLongValueHolder::acceptsColumnType(int type, int) {
  stream_.clear();
  return type == columnType();
}

void HLongValueHolder::bindInfo(void*& buffer, int& size, int& type, int& flags) {
  buffer = buffer_.get();
  size = chunkSize_;
  type = columnType();
  flags = 0;
}

int HLongValueHolder::transferChunk(int count, int direction) {
  if (!buffer_) return 0;
  if (direction == 0) {
    // A driver never delivers more than one chunk at a time; more would read
    // past the buffer.
    if (count > chunkSize_) count = chunkSize_;
    if (count <= 0) return 0;
    // Appending needs the end position, since a rewind or a read may have left the stream
    // elsewhere.
    stream_.seek(HStream::kFromEnd, 0);
    return stream_.write(buffer_.get(), count);
  }
  // Reads on from the current position, so each call gives the next chunk, up to chunkSize_ bytes.
  return stream_.read(buffer_.get(), chunkSize_);
}

void HLongValueHolder::resetStream(int flag) {
  if (flag == 0)
    stream_.clear();
  else
    stream_.rewind();
}

void HLongValueHolder::clear() { stream_.clear(); }

int HLongValueHolder::isNull() { return stream_.size() == 0; }

HLongStringColumnValue::HLongStringColumnValue(std::int32_t blockSize) : HLongValueHolder(blockSize) {}

int HLongStringColumnValue::columnType() const { return kColumnLongText; }

void HLongStringColumnValue::setValue(const void* block) {
  stream_.clear();
  const char* text = block ? *static_cast<char* const*>(block) : nullptr;
  // The NUL is stored too: "abc" takes 4 bytes and an empty text 1, while a null text stores none.
  if (text) stream_.write(text, static_cast<int>(std::strlen(text)) + 1);
  stream_.rewind();
}

// Returns a block holding a pointer to the text, two allocations that freeValueCopy releases
// together. If only the text's allocation fails, the block holds null.
void* HLongStringColumnValue::getValueCopy() {
  char** block = new (std::nothrow) char*(nullptr);
  if (!block) return nullptr;
  int size = stream_.contentSize();
  char* text = new (std::nothrow) char[static_cast<std::size_t>(size) + 1];
  if (text) {
    int n = stream_.copyOut(0, text, size);
    // Fetched bytes may lack a NUL, so one is added after those copied.
    text[n] = '\0';
  }
  *block = text;
  return block;
}

void HLongStringColumnValue::freeValueCopy(void* block) {
  if (!block) return;
  char** text = static_cast<char**>(block);
  delete[] * text;
  delete text;
}

HLongRawColumnValue::HLongRawColumnValue(std::int32_t blockSize) : HLongValueHolder(blockSize) {}

int HLongRawColumnValue::columnType() const { return kColumnLongRaw; }

void HLongRawColumnValue::setValue(const void* block) {
  // getValueCopy hands out this very stream; setting it back must not reach the clear below.
  if (block == &stream_) return;
  stream_.clear();
  if (block) copyStream(stream_, *static_cast<const HMemoryStream*>(block), chunkSize_);
  stream_.rewind();
}

void* HLongRawColumnValue::getValueCopy() { return &stream_; }

// Nothing to free, as the "copy" is the holder's own stream.
void HLongRawColumnValue::freeValueCopy(void*) {}

HRawColumnValue::HRawColumnValue() : HLongRawColumnValue(kBlockSize) {}

int HRawColumnValue::columnType() const { return kColumnRaw; }

void HRawColumnValue::setValue(const void* block) {
  HLongRawColumnValue::setValue(block);
  // Sized after the value is stored, so that a single transferChunk can carry all of it. Call
  // bindInfo after this, not before.
  renewBuffer(stream_.size());
}

int HRawColumnValue::acceptsColumnType(int type, int size) {
  // The column's size becomes the chunk size, so the buffer fits one whole fetched value.
  renewBuffer(size);
  return HLongRawColumnValue::acceptsColumnType(type, size);
}
