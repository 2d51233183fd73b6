#include "web/image/jpegStreamSource.h"

#include <csetjmp>
#include <cstdint>

#include "foundation/io/HStream.h"
#include "web/image/HImageDecoder.h"
#include "window/core/HImage.h"

extern "C" {
#include <jerror.h>
}

namespace {

constexpr int kApiVersion = 62;
constexpr std::size_t kBufferSize = 4096;
constexpr int kColorComponents = 3;
// Rows are decoded straight into the raster's colours.
static_assert(sizeof(HColor) == 4, "a colour is the four bytes of a 32-bit pixel");

struct JpegSource {
  jpeg_source_mgr manager;
  HStream* stream;
  JOCTET* buffer;
  boolean startOfFile;
};

// The jump context lies after the error manager that libjpeg knows, so the
// error exit finds it from the manager's address.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// Nothing of the system reads libjpeg's warnings; a library prints nothing.
void jpegSilentOutput(j_common_ptr) {}

}  // namespace

void jpegStreamSource(j_decompress_ptr decompressor, HStream* stream) {
  if (!decompressor->src) {
    auto* source = static_cast<JpegSource*>((*decompressor->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(decompressor), JPOOL_PERMANENT, sizeof(JpegSource)));
    source->buffer = static_cast<JOCTET*>((*decompressor->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(decompressor), JPOOL_PERMANENT, kBufferSize * sizeof(JOCTET)));
    decompressor->src = &source->manager;
  }
  auto* source = reinterpret_cast<JpegSource*>(decompressor->src);
  source->manager.init_source = jpegInitSource;
  source->manager.fill_input_buffer = jpegFillInputBuffer;
  source->manager.skip_input_data = jpegSkipInputData;
  source->manager.resync_to_restart = jpeg_resync_to_restart;
  source->manager.term_source = jpegTermSource;
  source->stream = stream;
  source->manager.bytes_in_buffer = 0;
  source->manager.next_input_byte = nullptr;
}

void jpegInitSource(j_decompress_ptr decompressor) {
  reinterpret_cast<JpegSource*>(decompressor->src)->startOfFile = TRUE;
}

// Runs inside libjpeg and may leave by its error exit: it holds nothing
// that needs cleaning up.
boolean jpegFillInputBuffer(j_decompress_ptr decompressor) {
  auto* source = reinterpret_cast<JpegSource*>(decompressor->src);
  int n = source->stream->read(source->buffer, static_cast<int>(kBufferSize));
  if (n <= 0) {
    if (source->startOfFile) ERREXIT(decompressor, JERR_INPUT_EMPTY);
    WARNMS(decompressor, JWRN_JPEG_EOF);
    source->buffer[0] = static_cast<JOCTET>(0xFF);
    source->buffer[1] = static_cast<JOCTET>(JPEG_EOI);
    n = 2;
  }
  source->manager.next_input_byte = source->buffer;
  source->manager.bytes_in_buffer = static_cast<std::size_t>(n);
  source->startOfFile = FALSE;
  return TRUE;
}

void jpegSkipInputData(j_decompress_ptr decompressor, long count) {
  jpeg_source_mgr* source = decompressor->src;
  if (count <= 0) return;
  while (count > static_cast<long>(source->bytes_in_buffer)) {
    count -= static_cast<long>(source->bytes_in_buffer);
    jpegFillInputBuffer(decompressor);
  }
  source->next_input_byte += count;
  source->bytes_in_buffer -= static_cast<std::size_t>(count);
}

void jpegTermSource(j_decompress_ptr) {}

void jpegErrorExit(j_common_ptr common) { std::longjmp(reinterpret_cast<JpegErrors*>(common->err)->jump, 1); }

// Between setjmp and the return no object with a destructor lives in this
// frame or in any frame that a jump back can cross (libjpeg's and the
// source manager's callbacks), so leaving by the error exit skips no clean-up.
bool jpegDecode(HImage& image, HStream& stream) {
  jpeg_decompress_struct decompressor;
  JpegErrors errors;
  decompressor.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpegErrorExit;
  errors.manager.output_message = jpegSilentOutput;
  const std::int64_t streamSize = stream.size();
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&decompressor);
    return false;
  }
  stream.seek(HStream::kFromStart, 0);
  jpeg_CreateDecompress(&decompressor, kApiVersion, sizeof decompressor);
  jpegStreamSource(&decompressor, &stream);
  jpeg_read_header(&decompressor, TRUE);
  const std::int64_t width = decompressor.image_width;
  const std::int64_t height = decompressor.image_height;
  // Only colour pictures; and no more pixels than the file's bytes can
  // carry, so that a header alone cannot claim a huge raster.
  if (decompressor.num_components != kColorComponents || width <= 0 || height <= 0 ||
      width * height > HImage::kMaxPixels || width * height > streamSize * HImageDecoder::kJpegPixelsPerByte ||
      !image.setSize(static_cast<int>(width), static_cast<int>(height))) {
    jpeg_destroy_decompress(&decompressor);
    return false;
  }
#ifdef JCS_EXTENSIONS
  // libjpeg-turbo writes the raster's own byte order (blue, green, red and
  // a fourth byte) straight into its rows.
  decompressor.out_color_space = JCS_EXT_BGRX;
  const int outputComponents = 4;
#else
  decompressor.out_color_space = JCS_RGB;
  const int outputComponents = kColorComponents;
#endif
  jpeg_start_decompress(&decompressor);
  if (decompressor.output_width != width || decompressor.output_height != height ||
      decompressor.output_components != outputComponents) {
    jpeg_destroy_decompress(&decompressor);
    return false;
  }
  HColor* pixels = image.pixels().data();
  const int w = static_cast<int>(width);
#ifndef JCS_EXTENSIONS
  JSAMPARRAY row = (*decompressor.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decompressor), JPOOL_IMAGE,
                                                     decompressor.output_width * kColorComponents, 1);
#endif
  while (decompressor.output_scanline < decompressor.output_height) {
    const int line = static_cast<int>(decompressor.output_scanline);
    // The first line is the top row of the picture, the raster's last.
    HColor* out = pixels + (static_cast<std::int64_t>(height) - 1 - line) * w;
#ifdef JCS_EXTENSIONS
    JSAMPROW target = reinterpret_cast<JSAMPROW>(out);
    if (jpeg_read_scanlines(&decompressor, &target, 1) != 1) break;
    for (int x = 0; x < w; ++x) out[x].flag = HColor::kNotSet;
#else
    if (jpeg_read_scanlines(&decompressor, row, 1) != 1) break;
    const JSAMPLE* in = row[0];
    for (int x = 0; x < w; ++x, in += kColorComponents) {
      HColor& c = out[x];
      c.red = in[0];
      c.green = in[1];
      c.blue = in[2];
      c.flag = HColor::kNotSet;
    }
#endif
  }
  jpeg_finish_decompress(&decompressor);
  jpeg_destroy_decompress(&decompressor);
  return true;
}
