/*
 * Assembles the whole PNG in one string and writes it to disk in a single step at the end. The
 * pixel rows become a zlib stream, and that stream is framed as a chunk between the header and end
 * chunks; the same big-endian writer serves chunk lengths, checksums and the zlib trailer.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Writes top-down 24-bit RGB pixels as a PNG (stored deflate blocks), so
// that tests can leave pictures of what they drew for people to look at.
namespace pngFile {
// Works bit by bit without a table, low bit first, hence the reversed polynomial and the right
// shifts.
inline std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

inline void putBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, while the CRC covers type and data. type must hold at least
// four characters.
inline void putChunk(std::string& out, const char* type, const std::string& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::string typed = std::string(type, 4) + data;
  out += typed;
  putBigEndian(out, crc32(typed));
}

// rgb holds width * height * 3 bytes, top row first.
inline bool write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
  std::string raw;
  for (int row = 0; row < height; ++row) {
    raw.push_back(0);  // filter: none
    raw.append(reinterpret_cast<const char*>(rgb.data()) + static_cast<std::size_t>(row) * width * 3,
               static_cast<std::size_t>(width) * 3);
  }
  std::string zlib = "\x78\x01";
  // Adler-32 over the unpacked rows, filter bytes included; it closes the stream as (b << 16) | a.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (unsigned char byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block has a 16-bit length, so 70000 bytes become blocks of 65535 and 4465, the second
  // marked last.
  const std::size_t kBlock = 65535;
  // The at == 0 case gives empty input one empty final block.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += kBlock) {
    std::size_t length = std::min(kBlock, raw.size() - at);
    bool last = at + length >= raw.size();
    zlib.push_back(last ? 1 : 0);
    zlib.push_back(static_cast<char>(length & 0xFF));
    zlib.push_back(static_cast<char>(length >> 8));
    // The length is followed by its complement, which decoders check.
    zlib.push_back(static_cast<char>(~length & 0xFF));
    zlib.push_back(static_cast<char>((~length >> 8) & 0xFF));
    zlib.append(raw, at, length);
    if (last) break;
  }
  putBigEndian(zlib, (b << 16) | a);

  std::string header;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header, static_cast<std::uint32_t>(height));
  // The explicit length keeps the zero bytes, at which a plain literal would end.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  std::string file = "\x89PNG\r\n\x1a\n";
  putChunk(file, "IHDR", header);
  putChunk(file, "IDAT", zlib);
  putChunk(file, "IEND", "");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << file;
  return static_cast<bool>(out);
}
}  // namespace pngFile
