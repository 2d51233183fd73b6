// Bounded random-input runs of the image decoders over mutated copies of
// valid files, from a fixed seed; built natively, where the sanitizers watch
// every read and write.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "imageFixtures.h"

namespace {
constexpr int kRunsPerFile = 400;

Bytes mutate(std::mt19937& random, const Bytes& seed) {
  Bytes file = seed;
  int edits = 1 + static_cast<int>(random() % 8);
  for (int e = 0; e < edits && !file.empty(); ++e) {
    std::size_t at = random() % file.size();
    switch (random() % 5) {
      case 0: file.resize(at); break;
      case 1: file.insert(file.begin() + static_cast<long>(at), static_cast<std::uint8_t>(random())); break;
      case 2:
        // Sizes and counts live in the first bytes of every format.
        file[random() % std::min<std::size_t>(file.size(), 64)] = static_cast<std::uint8_t>(random());
        break;
      default: file[at] = static_cast<std::uint8_t>(random()); break;
    }
  }
  return file;
}
}  // namespace

TEST(HImageDecoder, RandomInput) {
  struct Seed {
    const char* name;
    int code;
  };
  const Seed seeds[] = {{"bmp4.bmp", HImageDecoder::kBmp},
                        {"bmp8v5.bmp", HImageDecoder::kBmp},
                        {"bmp24.bmp", HImageDecoder::kBmp},
                        {"gif16.gif", HImageDecoder::kGif},
                        {"gif256.gif", HImageDecoder::kGif},
                        {"jpegbaseline.jpg", HImageDecoder::kJpeg},
                        {"jpegprogressive.jpg", HImageDecoder::kJpeg}};
  std::mt19937 random(3301);
  for (const Seed& seed : seeds) {
    Bytes valid = readFixture(seed.name);
    ASSERT_FALSE(valid.empty()) << seed.name;
    int decoded = 0;
    for (int run = 0; run < kRunsPerFile; ++run) {
      Bytes file = mutate(random, valid);
      bool ok = false;
      auto image = decodeBytes(file, seed.code, &ok);
      const std::int64_t pixels = static_cast<std::int64_t>(image->width()) * image->height();
      ASSERT_EQ(image->pixels().count(), pixels) << seed.name << " " << run;
      ASSERT_LE(pixels, HImage::kMaxPixels);
      if (!ok) {
        ASSERT_EQ(pixels, 0) << seed.name << " " << run;
      }
      decoded += ok;
    }
    // The mutations keep some files readable, so decoding is reached.
    EXPECT_GT(decoded, 0) << seed.name;
  }
}

// Random LZW data behind a valid header: codes that name entries not yet
// made and prefixes that loop must end the decode inside the tables.
TEST(HImageDecoder, RandomGifCodes) {
  std::mt19937 random(9157);
  for (int run = 0; run < 600; ++run) {
    GifWriter gif;
    gif.screenWidth = gif.width = 1 + static_cast<int>(random() % 80);
    gif.screenHeight = gif.height = 1 + static_cast<int>(random() % 80);
    gif.globalBits = 1 + static_cast<int>(random() % 8);
    gif.codeSize = 1 + static_cast<int>(random() % 11);
    gif.pixels = {0};
    Bytes file = gif.bytes();
    // Replace the data sub-blocks by random ones.
    const std::size_t data = 13 + 3 * (std::size_t{1} << gif.globalBits) + 10 + 1;
    file.resize(data);
    for (int blocks = 1 + static_cast<int>(random() % 6); blocks > 0; --blocks) {
      int n = 1 + static_cast<int>(random() % 255);
      file.push_back(static_cast<std::uint8_t>(n));
      for (int i = 0; i < n; ++i) file.push_back(static_cast<std::uint8_t>(random()));
    }
    file.push_back(0);
    file.push_back(0x3B);
    bool ok = false;
    auto image = decodeBytes(file, HImageDecoder::kGif, &ok);
    ASSERT_EQ(image->pixels().count(), static_cast<std::int64_t>(image->width()) * image->height()) << run;
  }
}
