/*
 * Fills an image from BMP, GIF or JPEG data. The entry points meet in decode, which empties the
 * image, picks the decoder by content code and empties the image again on failure, so a decoder
 * may give up with the raster half filled. decodeFile gets both the stream and the code from the
 * source factory. BMP data is unpacked here, while HGifReader and jpegDecode do the work for the
 * other two formats.
 */
#include "web/image/HImageDecoder.h"

#include <vector>

#include "foundation/io/HFileName.h"
#include "foundation/io/HProgress.h"
#include "foundation/io/HStream.h"
#include "foundation/time/storedWords.h"
#include "web/document/HDocumentSource.h"
#include "web/document/HFileSourceFactory.h"
#include "web/image/HGifReader.h"
#include "web/image/jpegStreamSource.h"
#include "window/core/HImage.h"

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr std::uint16_t kBmpSignature = 0x4D42;  // "BM"
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint8_t kDefaultFlag = HColor::kNotSet;

// The arguments follow the byte order of a BMP pixel or palette entry, blue first; the fourth byte
// becomes the colour's flag.
HColor bgr(std::uint8_t blue, std::uint8_t green, std::uint8_t red, std::uint8_t flag) {
  HColor c(red, green, blue);
  c.flag = flag;
  return c;
}

// BMP sides come from signed 32-bit and GIF sides from 16-bit fields, so the 64-bit product cannot
// overflow. A negative height, which BMP uses for rows stored top down, is refused here too.
bool fitsBudget(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width * height <= HImage::kMaxPixels;
}

}  // namespace

bool HImageDecoder::decode(HImage& image, HStream* stream, int contentCode, HProgress* progress) {
  image.setSize(0, 0);
  if (!stream) return true;
  bool decoded = true;
  switch (contentCode) {
    case kBmp: decoded = decodeBmp(image, *stream, progress); break;
    case kGif: decoded = decodeGif(image, *stream); break;
    case kJpeg: decoded = decodeJpeg(image, *stream); break;
    default: return true;
  }
  if (!decoded) image.setSize(0, 0);
  return decoded;
}

bool HImageDecoder::decodeFile(HImage& image, const char* fileName, HProgress* progress) {
  image.setSize(0, 0);
  HFileName name(fileName);
  HString path = name.partsString(HFileName::kWholePath);
  HFileSourceFactory files;
  int code = 0;
  HDocumentSource* source = path.text() ? files.open(path.text(), code) : nullptr;
  if (!source) return false;
  // The stream comes from the source, so the source may be deleted only after decoding.
  bool decoded = decode(image, source->dataStream(), code, progress);
  delete source;
  return decoded;
}

bool HImageDecoder::decodeSource(HImage& image, HDocumentSource* source, int contentCode) {
  return decode(image, source ? source->dataStream() : nullptr, contentCode, nullptr);
}

bool HImageDecoder::decodeBmp(HImage& image, HStream& stream, HProgress* progress) {
  // From the start, as the other formats read: a source that was just
  // written (an in-memory copy) stands at its end.
  if (stream.seek(HStream::kFromStart, 0) != 0) return false;
  std::uint8_t file[kFileHeaderSize];
  if (stream.read(file, kFileHeaderSize) != kFileHeaderSize || loadLittleEndian16(file) != kBmpSignature) return false;
  const std::int64_t pixelOffset = loadLittleEndian32(file + 10);
  std::uint8_t info[kInfoHeaderSize];
  if (stream.read(info, kInfoHeaderSize) != kInfoHeaderSize || loadLittleEndian16(info + 12) != 1) return false;
  // The palette follows the information header, whose own size says where
  // that ends (124 bytes for the newest headers). Smaller, older headers
  // have another layout altogether.
  const std::int64_t headerSize = loadLittleEndian32(info);
  if (headerSize < kInfoHeaderSize || kFileHeaderSize + headerSize > stream.size()) return false;
  const std::int64_t width = static_cast<std::int32_t>(loadLittleEndian32(info + 4));
  const std::int64_t height = static_cast<std::int32_t>(loadLittleEndian32(info + 8));
  const int bits = loadLittleEndian16(info + 14);
  // Run-length and embedded JPEG or PNG data are no rows of pixels.
  const std::uint32_t compression = loadLittleEndian32(info + 16);
  if (compression != kUncompressed && compression != kBitFields) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  if (!fitsBudget(width, height)) return false;

  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and a stride of
  // 16.
  const std::int64_t stride = (width * bits + 31) / 32 * 4;
  const std::int64_t rowBytes = bits == 32 ? width * 4 : stride;
  // The last row's padding may be missing; anything shorter lacks pixels
  // that the header promises.
  const std::int64_t needed = (bits == 32 ? rowBytes * height : stride * (height - 1) + (width * bits + 7) / 8);
  // Two such rows need 16 + 15 = 31 bytes after the pixel offset. An offset beyond the end of the
  // stream fails here as well.
  if (pixelOffset + needed > stream.size()) return false;
  const std::int64_t dataSize = rowBytes * height;

  std::vector<HColor> palette;
  // One-bit pixels become plain black or white below, and 24 and 32 bits carry their colours
  // themselves, so only these two depths need a palette. It has an entry for each value an index
  // can take, 16 or 256, so the lookups need no range check.
  if (bits == 4 || bits == 8) {
    const int entries = 1 << bits;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(entries) * 4, 0);
    if (stream.seek(HStream::kFromStart, static_cast<int>(kFileHeaderSize + headerSize)) < 0) return false;
    stream.read(raw.data(), entries * 4);
    palette.resize(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i)
      palette[static_cast<std::size_t>(i)] = bgr(raw[4 * i], raw[4 * i + 1], raw[4 * i + 2], raw[4 * i + 3]);
  }
  if (stream.seek(HStream::kFromStart, static_cast<int>(pixelOffset)) != pixelOffset) return false;
  if (!image.setSize(static_cast<int>(width), static_cast<int>(height))) return false;
  // Zero-filled, because the padding of the last row may be absent from the stream and the read
  // then delivers less than asked.
  std::vector<std::uint8_t> data(static_cast<std::size_t>(dataSize), 0);
  stream.read(data.data(), static_cast<int>(dataSize));

  HColor* out = image.pixels().data();
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  // Rows of 32-bit pixels have no padding, so the raster is copied as one run.
  if (bits == 32) {
    for (std::int64_t i = 0; i < width * height; ++i) {
      const std::uint8_t* p = data.data() + 4 * i;
      out[i] = bgr(p[0], p[1], p[2], p[3]);
    }
    return true;
  }
  if (progress) progress->setTotal(w * h);
  for (int y = 0; y < h; ++y) {
    // Rows keep the file's order: a BMP with a positive height stores its bottom row first, and
    // the raster runs bottom up as well.
    const std::uint8_t* row = data.data() + static_cast<std::int64_t>(y) * stride;
    HColor* line = out + static_cast<std::int64_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      switch (bits) {
        // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
        case 1: line[x] = (row[x >> 3] >> (7 - (x & 7))) & 1 ? colorWhite : colorBlack; break;
        // The even pixel of a pair sits in the high half of the byte, the odd one in the low half.
        case 4: line[x] = palette[static_cast<std::size_t>((x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4)]; break;
        case 8: line[x] = palette[row[x]]; break;
        default: line[x] = bgr(row[3 * x], row[3 * x + 1], row[3 * x + 2], kDefaultFlag); break;
      }
      if (progress) progress->step();
    }
  }
  return true;
}

bool HImageDecoder::decodeGif(HImage& image, HStream& stream) {
  HGifReader reader(&stream);
  if (!reader.readHeader()) return false;
  const std::int64_t width = reader.screenWidth();
  const std::int64_t height = reader.screenHeight();
  if (!fitsBudget(width, height)) return false;
  // The raster needs its full size before readImage, which writes into the pixels it is given and
  // does not resize them.
  if (!image.setSize(static_cast<int>(width), static_cast<int>(height))) return false;
  const HColor unset;
  // The image inside a GIF may cover only part of the screen; pixels it does not reach keep this
  // not-set colour.
  image.pixels().fill(&unset);
  if (!reader.readImage(image.pixels())) return false;
  image.setTransparentColor(reader.backgroundColor());
  return true;
}

bool HImageDecoder::decodeJpeg(HImage& image, HStream& stream) { return jpegDecode(image, stream); }
