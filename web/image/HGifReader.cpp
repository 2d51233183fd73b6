/*
 * Decodes the first image of a GIF stream into an existing raster. readHeader comes first, since
 * it loads the screen size and the global colour table; readImage then goes on from the position
 * where the header ended. Bytes pass from the stream through a buffer to readByte, and the LZW
 * codes are built from them by nextDataByte and readBits. Past the end readByte delivers zeros, so
 * the loops over the data compare the position with the stream's size to stop.
 */
#include "web/image/HGifReader.h"

#include <cstring>
#include <vector>

#include "foundation/io/HStream.h"
#include "foundation/time/storedWords.h"
#include "web/image/HImageDecoder.h"

namespace {
constexpr std::uint8_t kExtension = 0x21;       // '!'
constexpr std::uint8_t kImageSeparator = 0x2C;  // ','
constexpr std::uint8_t kColorTableFlag = 0x80;
constexpr std::uint8_t kInterlacedFlag = 0x40;
// A code size above 11 would make the first codes 13 bits wide.
constexpr int kMaxLiteralBits = 11;
}  // namespace

HGifReader::HGifReader(HStream* stream) : stream_(stream) { size_ = stream_ ? stream_->size() : 0; }

void HGifReader::seekTo(std::int64_t position) {
  bufferStart_ = position;
  bufferIndex_ = 0;
  bufferLength_ = 0;
}

// Adding the used bytes to the start before the index is cleared keeps position() unchanged. The
// stream is sought before each read, so its own position does not matter here.
bool HGifReader::refill() {
  bufferStart_ += bufferIndex_;
  bufferIndex_ = 0;
  bufferLength_ = 0;
  if (!stream_ || bufferStart_ >= size_) return false;
  if (stream_->seek(HStream::kFromStart, static_cast<int>(bufferStart_)) != bufferStart_) return false;
  int n = stream_->read(buffer_, static_cast<int>(sizeof buffer_));
  bufferLength_ = n > 0 ? n : 0;
  return bufferLength_ > 0;
}

std::uint8_t HGifReader::readByte() {
  if (bufferIndex_ >= bufferLength_ && !refill()) return 0;
  return buffer_[bufferIndex_++];
}

void HGifReader::skipSubBlock() {
  for (;;) {
    std::uint8_t n = readByte();
    if (n == 0) return;
    if (bufferIndex_ + n <= bufferLength_) {
      bufferIndex_ += n;
    } else {
      // The block ends outside the buffer. With index 4090, length 4096 and 20 bytes to skip, the
      // new position is the buffer's start plus 4110, and the next readByte refills from there.
      seekTo(position() + n);
    }
    if (position() >= size_) return;
  }
}

bool HGifReader::readHeader() {
  seekTo(0);
  for (std::uint8_t& b : header_) b = 0;
  for (int i = 0; i < kHeaderSize; ++i) {
    if (position() >= size_) return false;
    header_[i] = readByte();
  }
  if (std::memcmp(header_, "GIF8", 4) != 0) return false;
  const std::uint8_t packed = header_[10];
  // The low three bits hold the depth less one: 7 gives 8 bits and a table of 256 entries.
  bits_ = (packed & 7) + 1;
  if (packed & kColorTableFlag) readColorTable(1 << bits_);
  background_ = header_[11];
  if (background_ >= colors_.count()) background_ = 0;
  return screenWidth() > 0 && screenHeight() > 0;
}

void HGifReader::readColorTable(int entries) {
  for (int i = 0; i < entries; ++i) {
    std::uint8_t r = readByte();
    std::uint8_t g = readByte();
    std::uint8_t b = readByte();
    HColor c(r, g, b);
    if (i < colors_.count()) {
      *colors_.at(i) = c;
    } else {
      colors_.add(&c);
    }
  }
}

HColor HGifReader::backgroundColor() const {
  return background_ < colors_.count() ? colors_.data()[background_] : HColor();
}

bool HGifReader::readImage(HColorArray& pixels) {
  std::uint8_t b = readByte();
  while (b == kExtension && position() < size_) {
    readByte();  // the label: every extension is skipped alike
    skipSubBlock();
    b = readByte();
  }
  if (b != kImageSeparator) return false;
  return decodeImage(pixels);
}

std::uint8_t HGifReader::nextDataByte() {
  // The length byte in front of a sub-block is taken here, so a code may run from one sub-block
  // into the next without readBits noticing.
  if (blockLeft_ == 0) blockLeft_ = readByte();
  std::uint8_t b = readByte();
  if (blockLeft_ > 0) --blockLeft_;
  return b;
}

int HGifReader::readBits(int count) {
  while (bitCount_ < count) {
    // A new byte goes above the bits still waiting. For a 9-bit code and an empty buffer two bytes
    // are read, and 7 bits remain for the next code. With codes of at most 12 bits no more than 19
    // bits are ever held.
    bitBuffer_ |= static_cast<std::uint32_t>(nextDataByte()) << bitCount_;
    bitCount_ += 8;
  }
  int value = static_cast<int>(bitBuffer_ & ((1u << count) - 1));
  bitBuffer_ >>= count;
  bitCount_ -= count;
  return value;
}

std::int64_t HGifReader::pixelIndex(int x, int y) const {
  const int w = screenWidth();
  const int h = screenHeight();
  // Outside the raster, also past its right edge: such a pixel must not
  // wrap into the next row.
  if (x < 0 || y < 0 || x >= w || y >= h) return -1;
  // In a raster of 10 x 5, file pixel (0, 0) is element 40 and (0, 4) is element 0.
  return x + static_cast<std::int64_t>(w) * (h - y - 1);
}

bool HGifReader::decodeImage(HColorArray& pixels) {
  std::uint8_t d[kDescriptorSize];
  for (std::uint8_t& b : d) b = readByte();
  const int left = loadLittleEndian16(d);
  const int top = loadLittleEndian16(d + 2);
  const int width = loadLittleEndian16(d + 4);
  const int height = loadLittleEndian16(d + 6);
  const std::uint8_t packed = d[8];
  if (packed & kColorTableFlag) readColorTable(1 << ((packed & 7) + 1));
  if (packed & kInterlacedFlag) return false;

  const int m = readByte();
  if (m < 1 || m > kMaxLiteralBits) return false;
  // The LZW data cannot yield more pixels than its bytes allow: a file
  // that claims more is not what it says.
  const std::int64_t left64 = size_ - position();
  if (static_cast<std::int64_t>(width) * height > left64 * HImageDecoder::kGifPixelsPerByte) return false;

  // For m = 8 the literals are 0 to 255, 256 clears the table, 257 ends the data, 258 is the first
  // free code, and codes start 9 bits wide.
  const int clear = 1 << m;
  const int end = clear + 1;
  const int firstFree = clear + 2;
  const int mask = clear - 1;
  int codeWidth = m + 1;
  int limit = 1 << codeWidth;
  int next = firstFree;

  // The literals' colours; indices beyond the table keep a new element's
  // value.
  std::vector<HColor> palette(static_cast<std::size_t>(clear), HColor());
  for (int i = 0; i < clear && i < colors_.count(); ++i) palette[static_cast<std::size_t>(i)] = colors_.data()[i];

  std::vector<std::uint16_t> prefix(kMaxCodes, 0);
  std::vector<std::uint16_t> suffix(kMaxCodes, 0);
  std::vector<std::uint16_t> stack(kMaxCodes, 0);

  HColor* out = pixels.data();
  const std::int64_t pixelCount = pixels.count();
  int column = 0;
  int row = 0;
  std::int64_t at = pixelIndex(left, top);
  // Column and row advance even for a pixel outside the raster, so those that follow keep their
  // places. Literals beyond the stated height are dropped.
  auto emit = [&](int literal) {
    if (row >= height) return;
    if (at >= 0 && at < pixelCount) out[at] = palette[static_cast<std::size_t>(literal)];
    if (++column >= width) {
      column = 0;
      ++row;
      at = pixelIndex(left, top + row);
    } else {
      // Once a row has left the raster, the index stays -1 until the next row sets it anew.
      at = left + column < screenWidth() && at >= 0 ? at + 1 : -1;
    }
  };

  blockLeft_ = readByte();
  bitBuffer_ = 0;
  bitCount_ = 0;
  int old = 0;
  int first = 0;
  for (;;) {
    int code = readBits(codeWidth);
    // A truncated stream ends here; the pixels decoded so far stay and count as success.
    if (position() >= size_ || code == end) break;
    // Resetting the next free code is enough to empty the table. The code after a clear has no
    // predecessor, so it is emitted as a literal and adds no entry.
    if (code == clear) {
      codeWidth = m + 1;
      limit = 1 << codeWidth;
      next = firstFree;
      code = readBits(codeWidth);
      if (code == end || position() >= size_) break;
      first = code & mask;
      old = code;
      emit(first);
      continue;
    }
    const int incoming = code;
    int sp = 0;
    // The code is not in the table yet: it stands for the previous string plus that string's first
    // literal, pushed first so that it comes out last. With m = 8, a clear, then 1, then 258 emits
    // 1 and again 1, 1, and entry 258 becomes that pair.
    if (code >= next) {
      stack[sp++] = static_cast<std::uint16_t>(first);
      code = old;
    }
    // Prefixes of a corrupt file may form a loop: the stack's size bounds
    // the walk.
    while (code > mask && sp < kMaxCodes) {
      stack[sp++] = suffix[static_cast<std::size_t>(code)];
      code = prefix[static_cast<std::size_t>(code)];
    }
    // Leaves room for the push below, which would otherwise write past the stack.
    if (sp >= kMaxCodes) break;
    first = code & mask;
    stack[sp++] = static_cast<std::uint16_t>(first);
    while (sp > 0) emit(stack[--sp]);
    if (next < kMaxCodes) {
      prefix[static_cast<std::size_t>(next)] = static_cast<std::uint16_t>(old);
      suffix[static_cast<std::size_t>(next)] = static_cast<std::uint16_t>(first);
      ++next;
      // Codes grow by a bit as soon as the next free one no longer fits: at 512 from 9 to 10 bits.
      // At 12 bits the width stays, and a full table is used unchanged until a clear.
      if (next >= limit && codeWidth < kMaxCodeWidth) {
        ++codeWidth;
        limit <<= 1;
      }
    }
    // The walk has changed code, so the value as read is what the next entry takes for its prefix.
    old = incoming;
  }
  return true;
}
