/*
 * Decodes fixture files, damaged copies of them and GIFs built in memory, then checks size,
 * pixels, flags, transparent colour and the reported result. Pixels are compared with a Reference,
 * made from headerless RGB data plus a size or read from a PNM file. Refused input is recognised
 * by an empty image, and where it matters by a false result too. Image rows count from the bottom,
 * so a picture row y counted from the top is read at height - 1 - y.
 */
#include "web/image/HImageDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/process/HProgress.h"
#include "imageFixtures.h"
#include "web/document/HDocumentManager.h"
#include "web/document/HMemorySource.h"
#include "web/image/HGifReader.h"
#include "web/image/HImageDocument.h"
#include "web/net/HUrl.h"

namespace {
constexpr int kBmp = HImageDecoder::kBmp;
constexpr int kGif = HImageDecoder::kGif;
constexpr int kJpeg = HImageDecoder::kJpeg;

// The raw file has no header, so the caller must know the size: 61 by 37 pixels at three bytes
// each are 6771 bytes.
Reference rawReference(const std::string& name, int width, int height) {
  Reference r;
  r.width = width;
  r.height = height;
  r.rgb = readFixture(name);
  return r;
}

// Overwrites four bytes in little-endian order, as BMP stores its numbers: 38 becomes 26 00 00 00
// in hex. The buffer must already reach at + 4, since nothing is checked or grown here.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The pixel count is tested besides the sides, so an image that reset its size but kept its pixels
// does not pass.
bool isEmpty(const HImage& image) { return image.width() == 0 && image.height() == 0 && image.pixels().count() == 0; }

// Counts the calls to setCurrent and ignores their values, which shows how often progress was
// reported rather than how far it got.
struct CountingProgress : HProgress {
  int total = 0;
  int steps = 0;
  void setTotal(std::int32_t t) override { total = t; }
  void setCurrent(std::int32_t) override { ++steps; }
};
}  // namespace

// Every depth decodes to the pixels ImageMagick reads from the same file.
TEST(HImageDecoder, BmpMatchesImageMagick) {
  for (const char* name : {"bmp1", "bmp4", "bmp8", "bmp24", "bmp8v5", "bmp32"}) {
    Bytes file = readFixture(std::string(name) + ".bmp");
    ASSERT_FALSE(file.empty()) << name;
    bool decoded = false;
    auto image = decodeBytes(file, kBmp, &decoded);
    EXPECT_TRUE(decoded) << name;
    std::string first;
    EXPECT_EQ(differences(*image, rawReference(std::string(name) + ".rgb", 61, 37), first), 0) << name << " " << first;
  }
}

TEST(HImageDecoder, BmpPixelFlags) {
  struct Case {
    const char* name;
    int flag;  // -1: the file's own fourth byte
  };
  // A 24-bit pixel has no fourth byte, so its flag stays unset, and the one-bit file gives 0. For
  // the other two the expected flag is read from the file below.
  const Case cases[] = {{"bmp1", 0}, {"bmp24", HColor::kNotSet}, {"bmp8", -1}, {"bmp32", -1}};
  for (const Case& c : cases) {
    Bytes file = readFixture(std::string(c.name) + ".bmp");
    auto image = decodeBytes(file, kBmp);
    ASSERT_EQ(image->width(), 61) << c.name;
    if (c.flag >= 0) {
      EXPECT_EQ(image->pixel(5, 5).flag, c.flag) << c.name;
      continue;
    }
    // The fourth byte of the palette entry or pixel, as stored.
    const std::uint32_t offset = file[10] | file[11] << 8 | file[12] << 16;
    // The info header begins at byte 14 with its own size, and the palette follows it, so its
    // start differs between header versions.
    const std::uint32_t header = file[14] | file[15] << 8;
    // BMP rows are stored from the bottom, so the first stored pixel is pixel (0, 0). In the 8-bit
    // file that byte is an index into four-byte entries: with a 40-byte header and index 2, the
    // fourth byte is at 14 + 40 + 8 + 3 = 65. In the 32-bit file it is the fourth byte of the
    // pixel itself.
    std::uint8_t stored = std::string(c.name) == "bmp8" ? file[14 + header + 4 * file[offset] + 3] : file[offset + 3];
    EXPECT_EQ(image->pixel(0, 0).flag, stored) << c.name;
  }
  EXPECT_TRUE(decodeBytes(readFixture("bmp24.bmp"), kBmp)->transparentColor().equals(HColor()));
}

TEST(HImageDecoder, OneBitBmpIsBlackAndWhiteWhateverItsPalette) {
  Bytes file = readFixture("bmp1.bmp");
  // The two palette entries of four bytes fill bytes 54 to 61, so the copy below stays inside the
  // file.
  ASSERT_GT(file.size(), 62u);
  Reference reference = rawReference("bmp1.rgb", 61, 37);
  // Red and blue in the palette: still black and white.
  const std::uint8_t palette[] = {0, 0, 255, 0, 255, 0, 0, 0};
  std::copy(std::begin(palette), std::end(palette), file.begin() + 54);
  auto image = decodeBytes(file, kBmp);
  std::string first;
  EXPECT_EQ(differences(*image, reference, first), 0) << first;
}

TEST(HImageDecoder, BmpProgressCountsEveryPixel) {
  Bytes file = readFixture("bmp8.bmp");
  auto stream = streamOf(file);
  HImage image;
  CountingProgress progress;
  EXPECT_TRUE(HImageDecoder::decode(image, stream.get(), kBmp, &progress));
  // One step for each of the 2257 pixels; the bytes that pad a row of 61 to 64 are not counted.
  EXPECT_EQ(progress.total, 61 * 37);
  EXPECT_EQ(progress.steps, 61 * 37);
}

TEST(HImageDecoder, BmpRefused) {
  const Bytes good = readFixture("bmp24.bmp");
  ASSERT_GT(good.size(), 54u);
  struct Case {
    const char* what;
    void (*damage)(Bytes&);
  };
  // The offsets are those of the BMP headers: header size at 14, width at 18, height at 22, planes
  // at 26, bits per pixel at 28. A row here takes 61 * 3 = 183 bytes, padded to 184, so claiming
  // 38 rows asks for 184 bytes more, and cutting 200 removes more than one row.
  const Case cases[] = {
      {"16 bits per pixel", [](Bytes& b) { b[28] = 16; }},
      {"negative height (top-down)", [](Bytes& b) { put32(b, 22, static_cast<std::uint32_t>(-37)); }},
      {"zero width", [](Bytes& b) { put32(b, 18, 0); }},
      {"two planes", [](Bytes& b) { b[26] = 2; }},
      {"no signature", [](Bytes& b) { b[0] = 'X'; }},
      {"65535 x 65535 claimed", [](Bytes& b) { put32(b, 18, 65535), put32(b, 22, 65535); }},
      {"more rows than the file holds", [](Bytes& b) { put32(b, 22, 38); }},
      {"cut before the last row", [](Bytes& b) { b.resize(b.size() - 200); }},
      {"header of 12 bytes", [](Bytes& b) { put32(b, 14, 12); }},
      {"header larger than the file", [](Bytes& b) { put32(b, 14, 0xFFFFFFF0u); }},
      {"short header", [](Bytes& b) { b.resize(40); }},
      {"empty", [](Bytes& b) { b.clear(); }},
  };
  for (const Case& c : cases) {
    Bytes file = good;
    c.damage(file);
    // Starts as true, so the false expected below has to come from the decoder.
    bool decoded = true;
    auto image = decodeBytes(file, kBmp, &decoded);
    EXPECT_FALSE(decoded) << c.what;
    EXPECT_TRUE(isEmpty(*image)) << c.what;
  }
  // Run-length data is no rows of pixels.
  EXPECT_TRUE(isEmpty(*decodeBytes(readFixture("bmp8rle.bmp"), kBmp)));
  // The last row's padding may be missing.
  Bytes unpadded = good;
  // The padding is 184 - 183 = 1 byte, so this cut loses no pixel.
  unpadded.resize(unpadded.size() - 1);
  EXPECT_EQ(decodeBytes(unpadded, kBmp)->width(), 61);
}

TEST(HImageDecoder, GifMatchesGiflib) {
  for (const char* name : {"gif2", "gif16", "gif256", "giftransparent"}) {
    Bytes file = readFixture(std::string(name) + ".gif");
    ASSERT_FALSE(file.empty()) << name;
    bool decoded = false;
    auto image = decodeBytes(file, kGif, &decoded);
    EXPECT_TRUE(decoded) << name;
    std::string first;
    EXPECT_EQ(differences(*image, rawReference(std::string(name) + ".rgb", 61, 37), first), 0) << name << " " << first;
    // The background's colour is the transparent one, whatever a
    // graphic-control extension says.
    const int bg = file[11];
    // The global colour table starts at byte 13, after the signature and the screen descriptor,
    // with three bytes to an entry: index 2 lies at bytes 19 to 21.
    HColor background(file[13 + 3 * bg], file[14 + 3 * bg], file[15 + 3 * bg]);
    EXPECT_TRUE(image->transparentColor().equals(background)) << name;
  }
}

TEST(HImageDecoder, InterlacedGifIsRefused) {
  ASSERT_EQ(readFixture("gifinterlaced.rgb").size(), 61u * 37 * 3);  // giflib reads it
  EXPECT_TRUE(isEmpty(*decodeBytes(readFixture("gifinterlaced.gif"), kGif)));
}

TEST(HImageDecoder, GifImageSmallerThanScreenWithLocalTable) {
  // A global table of 2 entries, a local one of 16 and a code size of 4:
  // literals are masked by the code size, not by the screen's depth.
  GifWriter gif;
  gif.screenWidth = 8;
  gif.screenHeight = 4;
  gif.globalBits = 1;
  gif.localBits = 4;
  gif.left = 2;
  gif.top = 1;
  gif.width = 4;
  gif.height = 2;
  gif.codeSize = 4;
  // The indices run from 5 to 12, beyond the two global entries, so they can only be looked up in
  // the local table.
  for (int i = 0; i < 8; ++i) gif.pixels.push_back(i + 5);
  auto image = decodeBytes(gif.bytes(), kGif);
  ASSERT_EQ(image->width(), 8);
  ASSERT_EQ(image->height(), 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The image covers columns 2 to 5 and rows 1 and 2 from the top; the rest of the screen must
      // stay unset.
      const HColor& got = image->pixel(x, 3 - y);
      bool covered = x >= 2 && x < 6 && y >= 1 && y < 3;
      // Repeats the order in which the pixels were pushed: x 3, y 2 is the sixth one, with index 5
      // + 4 + 1 = 10.
      HColor want = covered ? GifWriter::tableColor(5 + (y - 1) * 4 + (x - 2), 5) : HColor();
      EXPECT_TRUE(got.equals(want) && got.flag == want.flag) << x << "," << y;
    }
  }
}

TEST(HImageDecoder, GifPixelsPastTheScreenEdgeAreDropped) {
  GifWriter gif;
  gif.screenWidth = 4;
  gif.screenHeight = 2;
  gif.globalBits = 2;
  gif.left = 2;
  gif.width = 4;
  gif.height = 2;
  gif.codeSize = 2;
  // The image spans columns 2 to 5 of a screen with columns 0 to 3, so the last two of each four
  // are lost. Index 3 is used just for those, which makes a wrapped pixel stand out.
  gif.pixels = {1, 2, 3, 3, 2, 1, 3, 3};
  auto image = decodeBytes(gif.bytes(), kGif);
  ASSERT_EQ(image->width(), 4);
  // The top row holds its first two pixels at x 2 and 3; its other two do
  // not wrap into the bottom row, which holds only its own.
  const HColor unset;
  const HColor expectTop[] = {unset, unset, GifWriter::tableColor(1, 0), GifWriter::tableColor(2, 0)};
  const HColor expectBottom[] = {unset, unset, GifWriter::tableColor(2, 0), GifWriter::tableColor(1, 0)};
  for (int x = 0; x < 4; ++x) {
    EXPECT_TRUE(image->pixel(x, 1).equals(expectTop[x])) << x;
    EXPECT_TRUE(image->pixel(x, 0).equals(expectBottom[x])) << x;
  }
}

TEST(HImageDecoder, GifTableFullWithoutClearCode) {
  GifWriter gif;
  gif.screenWidth = gif.width = 100;
  gif.screenHeight = gif.height = 60;
  gif.globalBits = 3;
  gif.codeSize = 3;
  gif.clears = false;
  // The index moves on by 7 modulo 8 and shifts by one more after each 13 pixels, so the data is
  // not one short repeating run.
  for (int i = 0; i < 6000; ++i) gif.pixels.push_back((i * 7 + i / 13) % 8);
  auto image = decodeBytes(gif.bytes(), kGif);
  ASSERT_EQ(image->width(), 100);
  int wrong = 0;
  // Pixel i lies in column i % 100 and row i / 100 from the top: 250 is read at x 50, y 57.
  // Mismatches are summed so that a failure gives one number instead of thousands of lines.
  for (int i = 0; i < 6000; ++i)
    wrong +=
        !image->pixel(i % 100, 59 - i / 100).equals(GifWriter::tableColor(gif.pixels[static_cast<std::size_t>(i)], 0));
  EXPECT_EQ(wrong, 0);
}

TEST(HImageDecoder, GifSizesAndCodeSizesChecked) {
  GifWriter base;
  base.screenWidth = base.width = 4;
  base.screenHeight = base.height = 2;
  base.globalBits = 2;
  base.codeSize = 2;
  base.pixels = {0, 1, 2, 3, 3, 2, 1, 0};
  // The unchanged picture must decode first, or the refusals below would prove nothing about the
  // changes.
  EXPECT_EQ(decodeBytes(base.bytes(), kGif)->width(), 4);
  struct Case {
    const char* what;
    void (*change)(GifWriter&);
  };
  const Case cases[] = {
      {"65535 x 65535 screen", [](GifWriter& g) { g.screenWidth = g.screenHeight = 65535; }},
      {"4000 x 4000 image from a few bytes",
       [](GifWriter& g) { g.screenWidth = g.screenHeight = g.width = g.height = 4000; }},
      {"zero screen height", [](GifWriter& g) { g.screenHeight = 0; }},
      {"interlaced", [](GifWriter& g) { g.interlaced = true; }},
  };
  for (const Case& c : cases) {
    GifWriter gif = base;
    c.change(gif);
    EXPECT_TRUE(isEmpty(*decodeBytes(gif.bytes(), kGif))) << c.what;
  }
  // A code size of 0 or of 12 and more cannot be decoded.
  for (int m : {0, 12, 200}) {
    Bytes file = base.bytes();
    // Four colours of three bytes make the 12, so the code size is byte 35.
    file[13 + 12 + 10] = static_cast<std::uint8_t>(m);  // after the header, the table and the descriptor
    EXPECT_TRUE(isEmpty(*decodeBytes(file, kGif))) << m;
  }
  Bytes notGif = base.bytes();
  // Turns the signature from GIF8 into GIF7.
  notGif[3] = '7';
  EXPECT_TRUE(isEmpty(*decodeBytes(notGif, kGif)));
  // A data stream that ends early keeps what was decoded.
  GifWriter big = base;
  big.screenWidth = big.width = 64;
  big.screenHeight = big.height = 64;
  big.pixels.assign(64 * 64, 3);
  Bytes cut = big.bytes();
  cut.resize(cut.size() / 2);
  auto image = decodeBytes(cut, kGif);
  EXPECT_EQ(image->width(), 64);
  // The top left pixel is decoded first and the bottom right one last. Half the data is enough for
  // the one, while the other keeps its unset flag, and the image still has its full size.
  EXPECT_TRUE(image->pixel(0, 63).equals(GifWriter::tableColor(3, 0)));
  EXPECT_EQ(image->pixel(63, 0).flag, HColor::kNotSet);
}

TEST(HImageDecoder, JpegMatchesDjpeg) {
  for (const char* name : {"jpegbaseline", "jpegprogressive"}) {
    Bytes file = readFixture(std::string(name) + ".jpg");
    ASSERT_FALSE(file.empty()) << name;
    bool decoded = false;
    auto image = decodeBytes(file, kJpeg, &decoded);
    EXPECT_TRUE(decoded) << name;
    std::string first;
    // The PNM header carries the size, so none is passed here.
    EXPECT_EQ(differences(*image, readPnm(readFixture(std::string(name) + ".pnm")), first), 0) << name << " " << first;
    EXPECT_EQ(image->pixel(3, 3).flag, HColor::kNotSet);
    EXPECT_TRUE(image->transparentColor().equals(HColor()));
  }
}

TEST(HImageDecoder, JpegRefusedAndCompleted) {
  // Grey pictures are refused, though djpeg reads them.
  EXPECT_EQ(readPnm(readFixture("jpeggrey.pnm")).width, 61);
  EXPECT_TRUE(isEmpty(*decodeBytes(readFixture("jpeggrey.jpg"), kJpeg)));
  EXPECT_TRUE(isEmpty(*decodeBytes(Bytes(), kJpeg)));
  // A start-of-image marker and the first byte of another marker, with nothing after it.
  EXPECT_TRUE(isEmpty(*decodeBytes(Bytes{0xFF, 0xD8, 0xFF}, kJpeg)));
  EXPECT_TRUE(isEmpty(*decodeBytes(readFixture("bmp24.bmp"), kJpeg)));

  // A frame header claiming more than the file's bytes can carry.
  Bytes good = readFixture("jpegbaseline.jpg");
  std::size_t sof = 0;
  // Looks for the baseline frame header, FF C0, starting behind the two-byte start marker; 0 can
  // therefore mean not found. The bound keeps the size bytes written below, up to sof + 8, inside
  // the file.
  for (std::size_t i = 2; i + 9 < good.size(); ++i)
    if (good[i] == 0xFF && good[i + 1] == 0xC0) {
      sof = i;
      break;
    }
  ASSERT_NE(sof, 0u);
  for (int side : {4000, 65535}) {
    Bytes file = good;
    // Behind the marker come two length bytes and one for the precision, then height and width
    // with the high byte first: 4000 is stored as 0F A0.
    file[sof + 5] = file[sof + 7] = static_cast<std::uint8_t>(side >> 8);
    file[sof + 6] = file[sof + 8] = static_cast<std::uint8_t>(side);
    EXPECT_TRUE(isEmpty(*decodeBytes(file, kJpeg))) << side;
  }

  // Cut in the middle: the whole picture, its end made up.
  Bytes cut(good.begin(), good.begin() + static_cast<long>(good.size() * 2 / 3));
  bool decoded = false;
  auto image = decodeBytes(cut, kJpeg, &decoded);
  // Unlike a BMP cut short, a JPEG that ends inside its picture data counts as decoded.
  EXPECT_TRUE(decoded);
  EXPECT_EQ(image->width(), 61);
  EXPECT_EQ(image->height(), 37);
}

TEST(HImageDecoder, OtherCodesAndNoStream) {
  // Starts with 25 pixels, so an empty result shows that decode cleared the image even without a
  // stream.
  HImage image(HColor(1, 2, 3), 5, 5);
  EXPECT_TRUE(HImageDecoder::decode(image, nullptr, kGif, nullptr));
  EXPECT_TRUE(isEmpty(image));
  for (int code : {0, 0x101, 0x102, 0x204}) {
    bool decoded = false;
    EXPECT_TRUE(isEmpty(*decodeBytes(readFixture("bmp24.bmp"), code, &decoded))) << code;
    // A code of no image kind is not a failure: the image is empty but the result is true.
    EXPECT_TRUE(decoded) << code;
  }
}

TEST(HImageDocument, ImagesAreDocumentsOfTheirCode) {
  // Declared before the documents, so it is destroyed after them.
  HDocumentManager manager;
  for (int code : {kBmp, kGif, kJpeg}) {
    const char* name = code == kBmp ? "bmp24.bmp" : code == kGif ? "gif16.gif" : "jpegbaseline.jpg";
    Bytes file = readFixture(name);
    auto* source = new HMemorySource(HUrl("file://x"), 4096);
    source->memoryStream().write(file.data(), static_cast<int>(file.size()));
    std::unique_ptr<HDocument> document(manager.create(code, source));
    ASSERT_NE(document, nullptr) << code;
    EXPECT_EQ(document->typeCode(), code);
    auto* image = dynamic_cast<HImageDocument*>(document.get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->image().width(), 61) << code;
    EXPECT_EQ(image->image().height(), 37) << code;
    // An image has no text, so its text stream is at the end from the start.
    EXPECT_EQ(document->textStream()->nextChar(), '\0');
    // The in-memory copy decodes the same picture.
    std::unique_ptr<HDocument> copy(document->load());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<HImageDocument*>(copy.get())->image().width(), 61);
  }
  auto* garbage = new HMemorySource(HUrl("file://x"), 16);
  garbage->memoryStream().write("nothing", 7);
  std::unique_ptr<HDocument> empty(manager.create(kGif, garbage));
  // Data that is no picture still gives a document, one whose image is empty, so callers must look
  // at the size and not just for null.
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(static_cast<HImageDocument*>(empty.get())->image().width(), 0);
}

TEST(HImageDecoder, FilesByTheirExtension) {
  HImage image;
  EXPECT_TRUE(HImageDecoder::decodeFile(image, fixturePath("gif256.gif").c_str(), nullptr));
  EXPECT_EQ(image.width(), 61);
  CountingProgress progress;
  EXPECT_TRUE(HImageDecoder::decodeFile(image, fixturePath("bmp4.bmp").c_str(), &progress));
  EXPECT_EQ(progress.steps, 61 * 37);
  std::string first;
  EXPECT_EQ(differences(image, rawReference("bmp4.rgb", 61, 37), first), 0) << first;
  // A missing file of a known extension is a failure. The image still held the previous picture,
  // so the next check shows that it was cleared.
  EXPECT_FALSE(HImageDecoder::decodeFile(image, fixturePath("missing.bmp").c_str(), nullptr));
  EXPECT_TRUE(isEmpty(image));
  // An extension of no image kind decodes nothing and is no failure.
  EXPECT_TRUE(HImageDecoder::decodeFile(image, fixturePath("bmp4.rgb").c_str(), nullptr));
  EXPECT_TRUE(isEmpty(image));
}
