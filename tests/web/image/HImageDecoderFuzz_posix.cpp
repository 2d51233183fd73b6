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
      case 0:
        file.resize(at);
        break;
      case 1:
        file.insert(file.begin() + static_cast<long>(at), static_cast<std::uint8_t>(random()));
        break;
      case 2:
        // Sizes and counts live in the first bytes of every format.
        file[random() % std::min<std::size_t>(file.size(), 64)] = static_cast<std::uint8_t>(random());
        break;
      default:
        file[at] = static_cast<std::uint8_t>(random());
        break;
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
  const Seed seeds[] = {{"bmp4.bmp", HImageDecoder::kBmp},         {"bmp8v5.bmp", HImageDecoder::kBmp},
                        {"bmp24.bmp", HImageDecoder::kBmp},        {"gif16.gif", HImageDecoder::kGif},
                        {"gif256.gif", HImageDecoder::kGif},       {"jpegbaseline.jpg", HImageDecoder::kJpeg},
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
