#pragma once

#include <cstddef>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

class HImage;
class HStream;

// libjpeg reads its input through a source manager of ours over an HStream:
// 4096 bytes at a time, and an end-of-image marker after a warning when the
// stream ends early, so that a cut-off file still gives a whole picture.
void jpegStreamSource(j_decompress_ptr decompressor, HStream* stream);
void jpegInitSource(j_decompress_ptr decompressor);
boolean jpegFillInputBuffer(j_decompress_ptr decompressor);
void jpegSkipInputData(j_decompress_ptr decompressor, long count);
void jpegTermSource(j_decompress_ptr decompressor);
// Replaces the error exit: returns into jpegDecode instead of ending the
// process.
void jpegErrorExit(j_common_ptr common);

// Decodes a three-component JPEG into the image; false on any libjpeg
// error and for other component counts.
bool jpegDecode(HImage& image, HStream& stream);
