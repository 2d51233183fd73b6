// The image decoders beside the peers that read the same files from memory:
// libjpeg's own decoding loop (what djpeg runs) and stb_image for a
// 4000 x 3000 JPEG, giflib and stb_image for a 1000 x 1000 GIF, stb_image
// for a 1000 x 1000 BMP. The files are made once with ImageMagick's convert
// and kept beside the program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" {
#include <gif_lib.h>
#include <jpeglib.h>
}
#include <stb/stb_image.h>

#include "foundation/io/HMemoryStream.h"
#include "web/image/HImageDecoder.h"
#include "window/core/HImage.h"

namespace {
using Bytes = std::vector<unsigned char>;

// Set at the start of main, before any benchmark calls bytesOf.
std::string folder;

struct File {
  const char* name;
  const char* make;  // convert's arguments before the output name
};
const File kFiles[] = {
    {"photo4000x3000.jpg", "-seed 5 -size 4000x3000 plasma: -quality 90"},
    {"plasma1000.gif", "-seed 6 -size 1000x1000 plasma: -colors 256"},
    {"plasma1000.bmp", "-seed 7 -size 1000x1000 plasma: -type truecolor -compress none BMP3:"},
};

// Reads a file at its first use and keeps it, so disk time stays out of the timed loops. The
// reference holds only until a call with a new name adds an entry, which may move the vector's
// elements; each benchmark asks for one file and keeps to it.
Bytes& bytesOf(const char* name) {
  static std::vector<std::pair<std::string, Bytes>> cache;
  for (auto& entry : cache)
    if (entry.first == name) return entry.second;
  std::ifstream in(folder + "/" + name, std::ios::binary);
  cache.emplace_back(name, Bytes(std::istreambuf_iterator<char>(in), {}));
  return cache.back().second;
}

void ours(benchmark::State& state, const char* name, int code) {
  const Bytes& file = bytesOf(name);
  HMemoryStream stream(1 << 20);
  stream.write(file.data(), static_cast<int>(file.size()));
  HImage image;
  for (auto _ : state) {
    // Decoding reads the stream forward, so each iteration has to start again at the first byte.
    // The stream was filled once, before timing began.
    stream.seek(HStream::kFromStart, 0);
    if (!HImageDecoder::decode(image, &stream, code, nullptr) || image.width() == 0) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(image.pixels().data());
  }
  // Items are pixels, which makes formats and sizes comparable: the 4000 x 3000 photo counts
  // 12,000,000 per iteration.
  state.SetItemsProcessed(state.iterations() * image.width() * image.height());
}

void stb(benchmark::State& state, const char* name) {
  const Bytes& file = bytesOf(name);
  int w = 0, h = 0, n = 0;
  for (auto _ : state) {
    // The final 3 asks for three channels whatever the file holds, so the result is an RGB raster.
    // stb_image allocates a new one at each call, and its release is part of the measured time.
    unsigned char* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &n, 3);
    if (!pixels) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(pixels);
    stbi_image_free(pixels);
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}

void JpegOurs(benchmark::State& state) { ours(state, "photo4000x3000.jpg", HImageDecoder::kJpeg); }
void JpegLibjpeg(benchmark::State& state) {
  const Bytes& file = bytesOf("photo4000x3000.jpg");
  std::vector<JSAMPLE> pixels;
  std::int64_t count = 0;
  for (auto _ : state) {
    jpeg_decompress_struct decompressor;
    jpeg_error_mgr errors;
    // The error manager must be in place before jpeg_create_decompress, which may already report
    // through it. The standard manager ends the program on a fatal error, hence no result is
    // tested below.
    decompressor.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decompressor);
    jpeg_mem_src(&decompressor, file.data(), file.size());
    jpeg_read_header(&decompressor, TRUE);
    jpeg_start_decompress(&decompressor);
    // The output sizes are final only after jpeg_start_decompress. With three components a row of
    // the photo takes 4000 * 3 = 12,000 bytes and the raster 36,000,000; later iterations reuse
    // that memory.
    const std::size_t stride = decompressor.output_width * decompressor.output_components;
    pixels.resize(stride * decompressor.output_height);
    while (decompressor.output_scanline < decompressor.output_height) {
      // jpeg_read_scanlines advances output_scanline itself, so the row address is worked out anew
      // before each call and the loop needs no counter.
      JSAMPROW row = pixels.data() + stride * decompressor.output_scanline;
      jpeg_read_scanlines(&decompressor, &row, 1);
    }
    count = static_cast<std::int64_t>(decompressor.output_width) * decompressor.output_height;
    // libjpeg allows this call only after the last scanline has been read; destroying the
    // decompressor then frees its working memory.
    jpeg_finish_decompress(&decompressor);
    jpeg_destroy_decompress(&decompressor);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
void JpegStb(benchmark::State& state) { stb(state, "photo4000x3000.jpg"); }

// The reading position that gifRead advances through a file held in memory. It belongs to one
// decoding, so each iteration starts with a new one at 0.
struct GifMemory {
  const Bytes* file;
  std::size_t at;
};
int gifRead(GifFileType* gif, GifByteType* out, int n) {
  auto* memory = static_cast<GifMemory*>(gif->UserData);
  std::size_t left = memory->file->size() - memory->at;
  // Never copies past the end: with 100 bytes left and 256 asked for it gives 100, and 0 after
  // that. giflib recognises the end of the data by the short count.
  std::size_t take = std::min(left, static_cast<std::size_t>(n));
  std::copy(memory->file->begin() + static_cast<long>(memory->at),
            memory->file->begin() + static_cast<long>(memory->at + take), out);
  memory->at += take;
  return static_cast<int>(take);
}

void GifOurs(benchmark::State& state) { ours(state, "plasma1000.gif", HImageDecoder::kGif); }
// giflib's decoding to colour indices, then the colour map applied, so the
// result is a raster of colours as ours is.
void GifGiflib(benchmark::State& state) {
  const Bytes& file = bytesOf("plasma1000.gif");
  std::vector<unsigned char> rgb;
  std::int64_t count = 0;
  for (auto _ : state) {
    GifMemory memory{&file, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&memory, gifRead, &error);
    // The null test must come first, since DGifSlurp needs an open file. The same distinction
    // decides below whether there is anything to close.
    if (!gif || DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
      state.SkipWithError("not decoded");
      if (gif) DGifCloseFile(gif, &error);
      break;
    }
    const SavedImage& image = gif->SavedImages[0];
    // A colour map belonging to the image takes precedence over the file's global one, as the GIF
    // format prescribes.
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    count = static_cast<std::int64_t>(image.ImageDesc.Width) * image.ImageDesc.Height;
    rgb.resize(static_cast<std::size_t>(count) * 3);
    for (std::int64_t i = 0; i < count; ++i) {
      const GifColorType& c = map->Colors[image.RasterBits[i]];
      rgb[3 * i] = c.Red;
      rgb[3 * i + 1] = c.Green;
      rgb[3 * i + 2] = c.Blue;
    }
    benchmark::DoNotOptimize(rgb.data());
    // Closing frees the saved images and colour maps, so image and map must not be used after
    // this.
    DGifCloseFile(gif, &error);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
void GifStb(benchmark::State& state) { stb(state, "plasma1000.gif"); }

void BmpOurs(benchmark::State& state) { ours(state, "plasma1000.bmp", HImageDecoder::kBmp); }
void BmpStb(benchmark::State& state) { stb(state, "plasma1000.bmp"); }
}  // namespace

BENCHMARK(JpegOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegLibjpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegStb)->Unit(benchmark::kMillisecond);
BENCHMARK(GifOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(GifGiflib)->Unit(benchmark::kMillisecond);
BENCHMARK(GifStb)->Unit(benchmark::kMillisecond);
BENCHMARK(BmpOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BmpStb)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  std::string self = argv[0];
  // Keeps the path up to the last slash: "build/bin/bench" gives "build/bin/imageBenchFiles".
  // Without a slash find_last_of returns npos, and adding 1 wraps to 0, so the folder lies in the
  // current directory.
  folder = self.substr(0, self.find_last_of('/') + 1) + "imageBenchFiles";
  std::string make = "mkdir -p '" + folder + "'";
  if (std::system(make.c_str()) != 0) return 1;
  for (const File& f : kFiles) {
    std::string path = folder + "/" + f.name;
    // A file that can be opened is used as it is. After a change to its convert arguments it has
    // to be deleted by hand to be made again.
    if (std::ifstream(path).good()) continue;
    std::string command = std::string("convert ") + f.make + "'" + path + "'";
    // A format prefix must touch the output name: "BMP3:" followed by the quoted path reaches
    // convert as one argument. The other entries end in an option's value and need a space before
    // the path.
    if (std::string(f.make).back() != ':') command = std::string("convert ") + f.make + " '" + path + "'";
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "could not make %s\n", path.c_str());
      return 1;
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
