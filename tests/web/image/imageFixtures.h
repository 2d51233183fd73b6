/*
 * Turns image files and hand-made GIFs into decoded images and checks the pixels against what
 * another decoder gave. Everything starts as bytes, read from disk or produced by a filled-in
 * GifWriter, which pass through a memory stream into the decoder and come out as an HImage. On the
 * other side a PNM file becomes a Reference, and the comparison brings the opposite row orders of
 * the two together. The GIF writer's colours can be worked out again from an index, so a GIF made
 * here needs no reference file.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/io/HMemoryStream.h"
#include "web/image/HImageDecoder.h"
#include "window/core/HImage.h"

using Bytes = std::vector<std::uint8_t>;

// WEB_IMAGE_FIXTURES must be defined as the folder's path before this header is compiled; the name
// is appended after a slash.
inline std::string fixturePath(const std::string& name) { return std::string(WEB_IMAGE_FIXTURES) + "/" + name; }

// A file that cannot be opened gives an empty vector, not an error, so a wrong name shows up only
// later as a failed decode or comparison.
inline Bytes readFixture(const std::string& name) {
  std::ifstream in(fixturePath(name), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A memory stream holding the bytes, read from its start.
inline std::unique_ptr<HMemoryStream> streamOf(const Bytes& bytes) {
  auto stream = std::make_unique<HMemoryStream>(4096);
  // data() of an empty vector may be null, so nothing is written then and the stream stays empty.
  if (!bytes.empty()) stream->write(bytes.data(), static_cast<int>(bytes.size()));
  stream->seek(HStream::kFromStart, 0);
  return stream;
}

// The image comes back even when decoding fails; only the optional result tells success from
// failure. The stream is gone once this returns.
inline std::unique_ptr<HImage> decodeBytes(const Bytes& bytes, int code, bool* result = nullptr) {
  auto image = std::make_unique<HImage>();
  auto stream = streamOf(bytes);
  bool decoded = HImageDecoder::decode(*image, stream.get(), code, nullptr);
  if (result) *result = decoded;
  return image;
}

// Pixels as another decoder gives them: rows from the top, three bytes each.
struct Reference {
  int width = 0;
  int height = 0;
  Bytes rgb;
};

// A binary PPM (P6) or PGM (P5), as djpeg writes them.
inline Reference readPnm(const Bytes& file) {
  Reference r;
  // Anything that is not a PNM leaves the reference at 0x0, which differences() then reports as a
  // size mismatch.
  if (file.size() < 2 || file[0] != 'P') return r;
  const bool grey = file[1] == '5';
  std::size_t at = 2;
  int fields[3] = {0, 0, 0};
  // Reads width, height and the maximum sample value; the third is parsed only to get past it.
  // Only blanks and newlines separate fields, so a header with comment lines is not understood.
  for (int& field : fields) {
    while (at < file.size() && (file[at] == ' ' || file[at] == '\n')) ++at;
    while (at < file.size() && file[at] >= '0' && file[at] <= '9') field = field * 10 + (file[at++] - '0');
  }
  // Exactly one separator follows the last field. Skipping more would swallow pixel bytes that
  // happen to equal a blank or newline.
  ++at;
  r.width = fields[0];
  r.height = fields[1];
  for (std::size_t i = at; i < file.size(); ++i) {
    // A grey sample is stored three times, so P5 and P6 files compare alike as RGB.
    for (int k = 0; k < (grey ? 3 : 1); ++k) r.rgb.push_back(file[i]);
  }
  return r;
}

// Pixels that differ from the reference, with the first one described.
inline int differences(const HImage& image, const Reference& reference, std::string& first) {
  // A return of -1 means the two could not be compared, as opposed to a count of differing pixels;
  // first then says why.
  if (image.width() != reference.width || image.height() != reference.height) {
    first = "size " + std::to_string(image.width()) + "x" + std::to_string(image.height());
    return -1;
  }
  if (reference.rgb.size() < static_cast<std::size_t>(reference.width) * reference.height * 3) {
    first = "short reference";
    return -1;
  }
  int count = 0;
  for (int y = 0; y < reference.height; ++y) {
    for (int x = 0; x < reference.width; ++x) {
      const std::uint8_t* want = reference.rgb.data() + (static_cast<std::size_t>(y) * reference.width + x) * 3;
      // HImage counts rows from the bottom and the reference from the top: in an image 10 high,
      // reference row 0 is compared with image row 9.
      const HColor& got = image.pixel(x, image.height() - 1 - y);
      if (got.red == want[0] && got.green == want[1] && got.blue == want[2]) continue;
      if (count++ == 0)
        first = "(" + std::to_string(x) + "," + std::to_string(y) + ") " + std::to_string(got.red) + " " +
                std::to_string(got.green) + " " + std::to_string(got.blue) + " not " + std::to_string(want[0]) + " " +
                std::to_string(want[1]) + " " + std::to_string(want[2]);
    }
  }
  return count;
}

// A GIF written here, byte for byte: the LZW data holds one literal code
// per pixel, with a clear code whenever the codes would grow wider (or,
// with clears off, none after the first, so the table fills up).
struct GifWriter {
  int screenWidth = 0;
  int screenHeight = 0;
  int globalBits = 0;  // 0: no global table
  int background = 0;
  int localBits = 0;  // 0: no local table
  int left = 0, top = 0, width = 0, height = 0;
  // Sets only the flag in the image descriptor. The pixels are written in the order given, so the
  // caller must already have them in interlaced order.
  bool interlaced = false;
  int codeSize = 0;  // the LZW minimum code size m
  bool clears = true;
  int transparentIndex = -1;  // a graphic-control extension when >= 0
  // Each index must be below 1 << codeSize, since higher values are the clear code, the end code
  // or table entries.
  std::vector<int> pixels;

  static void put16(Bytes& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  // Entry i of a table: a colour of its own for each index.
  static void putTable(Bytes& out, int bits, int salt) {
    for (int i = 0; i < (1 << bits); ++i) {
      out.push_back(static_cast<std::uint8_t>(i * 37 + salt));
      out.push_back(static_cast<std::uint8_t>(i * 91 + 2 * salt));
      out.push_back(static_cast<std::uint8_t>(255 - i));
    }
  }
  // Must use the same formulas as putTable, so tests can tell the expected colour of an index:
  // index 1 with salt 5 is 42, 101, 254 in both.
  static HColor tableColor(int i, int salt) {
    return HColor(static_cast<std::uint8_t>(i * 37 + salt), static_cast<std::uint8_t>(i * 91 + 2 * salt),
                  static_cast<std::uint8_t>(255 - i));
  }

  Bytes lzw() const {
    Bytes data;
    std::uint32_t acc = 0;
    int held = 0;
    const int clear = 1 << codeSize;
    int codeWidth = codeSize + 1, limit = 1 << codeWidth, next = clear + 2;
    bool afterClear = true;
    auto write = [&](int code) {
      // Codes are packed from the low bit up. At most 7 bits wait here before a code of at most 12
      // is added, so 32 bits are enough.
      acc |= static_cast<std::uint32_t>(code) << held;
      held += codeWidth;
      while (held >= 8) {
        data.push_back(static_cast<std::uint8_t>(acc));
        acc >>= 8;
        held -= 8;
      }
    };
    auto writeClear = [&] {
      // The clear code itself still goes out at the old width; the narrower width applies from the
      // next code on.
      write(clear);
      codeWidth = codeSize + 1;
      limit = 1 << codeWidth;
      next = clear + 2;
      afterClear = true;
    };
    writeClear();
    for (int p : pixels) {
      // Clears before the decoder's table would force a wider code. With codeSize 2 the limit is 8
      // and next starts at 6, so a clear follows every second pixel and all codes stay 3 bits
      // wide.
      if (clears && !afterClear && next + 1 >= limit) writeClear();
      write(p);
      // The first code after a clear adds no table entry, so next stays put; counting it would
      // widen the codes one pixel too early.
      if (afterClear) {
        afterClear = false;
      } else if (next < 4096) {
        // Follows the decoder's table as it grows, up to 12 bits. With codeSize 2 and clears off,
        // the third pixel brings next to 8, and the fourth is written with 4 bits.
        if (++next >= limit && codeWidth < 12) {
          ++codeWidth;
          limit <<= 1;
        }
      }
    }
    write(clear + 1);
    if (held > 0) data.push_back(static_cast<std::uint8_t>(acc));
    return data;
  }

  Bytes bytes() const {
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    put16(out, screenWidth);
    put16(out, screenHeight);
    // The size field holds the bits less one: 0x87 announces a table of 256 colours.
    out.push_back(static_cast<std::uint8_t>(globalBits ? 0x80 | (globalBits - 1) : 0));
    out.push_back(static_cast<std::uint8_t>(background));
    out.push_back(0);
    if (globalBits) putTable(out, globalBits, 0);
    if (transparentIndex >= 0) {
      const std::uint8_t control[] = {0x21, 0xF9, 4, 1, 0, 0, static_cast<std::uint8_t>(transparentIndex), 0};
      out.insert(out.end(), std::begin(control), std::end(control));
    }
    out.push_back(0x2C);
    put16(out, left);
    put16(out, top);
    put16(out, width);
    put16(out, height);
    out.push_back(static_cast<std::uint8_t>((localBits ? 0x80 | (localBits - 1) : 0) | (interlaced ? 0x40 : 0)));
    if (localBits) putTable(out, localBits, 5);
    out.push_back(static_cast<std::uint8_t>(codeSize));
    Bytes data = lzw();
    // GIF data travels in blocks of at most 255 bytes, each after its length; 300 bytes become
    // blocks of 255 and 45, and the zero length below ends them.
    for (std::size_t at = 0; at < data.size(); at += 255) {
      std::size_t n = std::min<std::size_t>(255, data.size() - at);
      out.push_back(static_cast<std::uint8_t>(n));
      out.insert(out.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
  }
};
