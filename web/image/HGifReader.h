#pragma once

#include <cstdint>

#include "foundation/time/storedWords.h"
#include "window/core/HColorArray.h"

class HStream;

// Reads the first image of a GIF87a or GIF89a file. Extensions are skipped,
// so a graphic-control extension's transparency is not used; interlaced
// images are refused.
class HGifReader {
 public:
  static constexpr int kHeaderSize = 13;
  static constexpr int kDescriptorSize = 9;
  static constexpr int kMaxCodes = 4096;
  static constexpr int kMaxCodeWidth = 12;

  explicit HGifReader(HStream* stream);
  HGifReader(const HGifReader&) = delete;
  HGifReader& operator=(const HGifReader&) = delete;

  // The header and the global colour table; false for no GIF or a logical
  // screen without pixels.
  bool readHeader();
  // Skips extensions up to the first image and decodes it into the pixels
  // of a raster of the logical screen's size.
  bool readImage(HColorArray& pixels);
  // Entry i of the file's table replaces or appends entry i.
  void readColorTable(int entries);
  // 0 when the stream has no byte left.
  std::uint8_t readByte();
  void skipSubBlock();
  // Codes are packed least significant bit first.
  int readBits(int count);
  // Pixel (x, y) of the file, whose rows run top down, in the raster, whose
  // rows run bottom up; -1 outside the raster.
  std::int64_t pixelIndex(int x, int y) const;
  bool decodeImage(HColorArray& pixels);

  int screenWidth() const { return loadLittleEndian16(header_ + 6); }
  int screenHeight() const { return loadLittleEndian16(header_ + 8); }
  int bitsPerPixel() const { return bits_; }
  const HColorArray& colorTable() const { return colors_; }
  // The table's colour at the background index; the not-set colour when
  // the table has no such entry.
  HColor backgroundColor() const;

 private:
  // Bytes come through a buffer; the position is the one a byte-by-byte
  // reader would have.
  std::int64_t position() const { return bufferStart_ + bufferIndex_; }
  void seekTo(std::int64_t position);
  bool refill();
  // The next data byte of the image's sub-blocks.
  std::uint8_t nextDataByte();

  HStream* stream_;
  std::int64_t size_ = 0;
  std::uint8_t buffer_[4096];
  std::int64_t bufferStart_ = 0;
  int bufferIndex_ = 0;
  int bufferLength_ = 0;

  // Bits not yet used, lowest first, and how many there are.
  std::uint32_t bitBuffer_ = 0;
  int bitCount_ = 0;
  // Data bytes left in the current sub-block.
  int blockLeft_ = 0;

  std::uint8_t header_[kHeaderSize] = {};
  int bits_ = 0;
  int background_ = 0;
  HColorArray colors_{20, 20};
};
