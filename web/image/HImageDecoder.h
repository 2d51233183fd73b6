#pragma once

#include <cstdint>

class HDocumentSource;
class HImage;
class HProgress;
class HStream;

// Turns the bytes of a BMP, GIF or JPEG file into an image. Decoding never
// reports a text: an image that cannot be decoded is left 0 x 0.
//
// Every size a file states is checked in 64 bits against the image's pixel
// budget and against what the file can hold before anything is allocated,
// so a small file cannot ask for a huge raster.
class HImageDecoder {
 public:
  // Content codes: the document types of the three formats.
  static constexpr int kBmp = 0x201;
  static constexpr int kGif = 0x202;
  static constexpr int kJpeg = 0x203;

  // Empties the image, then decodes the stream by the code; a failing
  // decode leaves it empty again. Another code (or no stream) leaves the
  // empty image and is no failure. The result says whether the image holds
  // what the stream held.
  static bool decode(HImage& image, HStream* stream, int contentCode, HProgress* progress);

  // The file's full path is opened as a document source, whose extension
  // gives the format; a file that cannot be opened leaves the image empty.
  static bool decodeFile(HImage& image, const char* fileName, HProgress* progress);
  // The source's bytes in the format of the code, without progress.
  static bool decodeSource(HImage& image, HDocumentSource* source, int contentCode);

  static bool decodeBmp(HImage& image, HStream& stream, HProgress* progress);
  static bool decodeGif(HImage& image, HStream& stream);
  static bool decodeJpeg(HImage& image, HStream& stream);

  // The most pixels one byte of a format's data can yield: a 12-bit LZW
  // code stands for at most 4096 pixels; a JPEG block of 64 pixels of one
  // component takes at least a bit, and the most subsampled colour MCU
  // (16 luma blocks of 64 pixels and 2 chroma blocks) needs 18 bits for
  // 1024 pixels; twice that is allowed for coding tricks.
  static constexpr std::int64_t kGifPixelsPerByte = 4096 * 8 / 12 + 1;
  static constexpr std::int64_t kJpegPixelsPerByte = 2 * 1024 * 8 / 18 + 1;
};
