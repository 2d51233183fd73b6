/*
 * Checks canvas drawing against expected pictures, many of them given as small functions from a
 * pixel position to a colour. A surface lends its canvas a memory device context whose pixels can
 * be read straight from memory, so a typical test draws, asks for the differences and expects an
 * empty text. Coordinates given to the canvas are shifted by its origin, while the surface is read
 * in device pixels. Further tests cover fonts and which canvas kinds release their device context.
 * Some tests also save a PNG beside the program for a person to look at.
 */
#include "window/core/HCanvas.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/containers/HPairArray.h"
#include "tests/support/pngFile.h"
#include "tests/window/core/testFrame.h"
#include "window/core/HDeviceContext.h"
#include "window/core/HFont.h"
#include "window/core/HFontCache.h"
#include "window/core/HImage.h"
#include "window/core/HScreenCanvas.h"
#include "window/core/HWindowCanvas.h"
#include "window/core/canvasGeometry.h"

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

std::string besideThisProgram(const std::string& fileName) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  // The part up to and including the last backslash is kept, so the file name can be appended
  // directly.
  return folder.substr(0, folder.find_last_of('\\') + 1) + fileName;
}

// A white top-down 32-bit DIB section in a memory DC, drawn on through a
// canvas that borrows the DC as the paint canvas does.
class Surface {
 public:
  Surface(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top down, so pixel x, y is at bits_[y * width_
    // + x] without turning the picture over.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    // The bitmap that came with the context is kept, because it has to be selected again before
    // bitmap_ can be deleted.
    old_ = SelectObject(dc_, bitmap_);
    fill(kWhite);
    // The canvas keeps its borrowed kind and so does not release this context. That matters at the
    // end, because the canvas member is destroyed after the destructor body has already deleted
    // the context.
    canvas.context()->dc = dc_;
  }
  ~Surface() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void fill(COLORREF color) {
    // GDI may hold back drawing calls in a batch; they must be finished before the pixel memory is
    // touched directly.
    GdiFlush();
    for (int i = 0; i < width_ * height_; ++i) bits_[i] = toPixel(color);
  }
  COLORREF at(int x, int y) const {
    GdiFlush();
    std::uint32_t pixel = bits_[y * width_ + x];
    // A pixel holds red in its third byte and blue in its lowest, while a COLORREF has them the
    // other way round. Pure red is 0xFF0000 in memory and comes back as 0x0000FF. The unused top
    // byte is ignored.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }
  // Every pixel against the expected picture; the first few differences.
  std::string differences(const std::function<COLORREF(int, int)>& expected) const {
    // Stays empty when the pictures match, so a test compares with "" and a failure prints up to
    // five differing pixels, with the colours in hexadecimal.
    std::ostringstream out;
    int count = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (at(x, y) != expected(x, y) && count++ < 5)
          out << "(" << x << "," << y << ") is " << std::hex << at(x, y) << " not " << expected(x, y) << std::dec
              << "; ";
    return out.str();
  }
  void savePng(const std::string& name) const {
    // Filled row by row from the top, three bytes to a pixel in the order red, green, blue.
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        COLORREF color = at(x, y);
        rgb.push_back(GetRValue(color));
        rgb.push_back(GetGValue(color));
        rgb.push_back(GetBValue(color));
      }
    pngFile::write(besideThisProgram(name), width_, height_, rgb);
  }

  HCanvas canvas;

 private:
  static std::uint32_t toPixel(COLORREF color) {
    return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
  }

  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  std::uint32_t* bits_ = nullptr;
};

// The right and bottom edges are outside: 2, 3, 6, 8 covers x from 2 to 5 and y from 3 to 7.
bool inside(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

HBox deviceClipOf(HDC dc) {
  // GetClipRgn copies into a region that already exists, so an empty one is made first and deleted
  // afterwards.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  HBox box(-1, -1, -1, -1);
  // The result is 1 when the context has a clip region and 0 when it has none. In the latter case
  // the box keeps its -1 edges, which the tests read as no clipping.
  if (GetClipRgn(dc, region) == 1) {
    RECT rect;
    GetRgnBox(region, &rect);
    box = HBox(rect.left, rect.top, rect.right, rect.bottom);
  }
  DeleteObject(region);
  return box;
}

// A vector of the four edges lets the test macros compare boxes and print them when they differ.
std::vector<int> edges(const HBox& box) { return {box.left, box.top, box.right, box.bottom}; }
}  // namespace

TEST(HCanvas, ClipIsGivenInCanvasCoordinatesAndSelectedInDevicePixels) {
  Surface surface(40, 40);
  HCanvas& canvas = surface.canvas;
  EXPECT_EQ(edges(canvas.clip()), edges(noClipBox()));
  canvas.setOrigin(10, 20);
  canvas.setClipRect(0, 0, 5, 5);
  EXPECT_EQ(edges(canvas.clip()), (std::vector<int>{0, 0, 5, 5}));
  // The origin is added to the clip: 0 + 10 and 5 + 10 across, 0 + 20 and 5 + 20 down.
  EXPECT_EQ(edges(deviceClipOf(surface.dc())), (std::vector<int>{10, 20, 15, 25}));

  HColor red = colorRed;
  // Far larger than the clip on each side, so the red area shows exactly what the clip lets
  // through.
  canvas.fillRect(-100, -100, 100, 100, &red);
  EXPECT_EQ(surface.differences([](int x, int y) { return inside(x, y, 10, 20, 15, 25) ? kRed : kWhite; }), "");

  // The saved clip given back restores it; the no-clip box removes clipping.
  HBox saved = canvas.clip();
  // An HRect gives a position and a size: 1 + 2 = 3 is the right edge, and with the origin the
  // clip runs from 11 to 13 across and from 21 to 23 down.
  HRect narrow(1, 1, 2, 2);
  canvas.setClip(&narrow);
  EXPECT_EQ(edges(deviceClipOf(surface.dc())), (std::vector<int>{11, 21, 13, 23}));
  canvas.setClip(&saved);
  EXPECT_EQ(edges(deviceClipOf(surface.dc())), (std::vector<int>{10, 20, 15, 25}));
  // The other three edges are ordinary numbers, yet the clip reads back as the no-clip box and the
  // context loses its region.
  HBox noClip(-1000000000, 0, 1, 1);
  canvas.setClip(&noClip);
  EXPECT_EQ(edges(canvas.clip()), edges(noClipBox()));
  EXPECT_EQ(edges(deviceClipOf(surface.dc())), (std::vector<int>{-1, -1, -1, -1}));
  // Sets a clip again first, so that the null box below has something to remove.
  canvas.setClipRect(0, 0, 1, 1);
  // setClip takes a pointer to an HBox or to an HRect, so a bare nullptr would be ambiguous.
  canvas.setClip(static_cast<const HBox*>(nullptr));
  EXPECT_EQ(edges(deviceClipOf(surface.dc())), (std::vector<int>{-1, -1, -1, -1}));
}

TEST(HCanvas, ShapesFollowTheirPixelRules) {
  HColor red = colorRed;
  HColor blue = colorBlue;
  HPairArray onePoint(4, 4);
  onePoint.addPair(3, 3);
  HPairArray triangle(4, 4);
  triangle.addPair(0, 0).addPair(8, 0).addPair(0, 8);
  HPairArray path(4, 4);
  // Runs right along y = 5 and then up along x = 5. The corner is painted as the start of the
  // second line, while the final point 5, 0 stays white.
  path.addPair(0, 5).addPair(5, 5).addPair(5, 0);
  struct Case {
    const char* what;
    // Gets the context as well as the canvas, for a case that selects a GDI object of its own.
    std::function<void(HCanvas&, HDC)> draw;
    std::function<COLORREF(int, int)> expected;
  };
  const Case cases[] = {
      {"line sets its end pixel", [&](HCanvas& c, HDC) { c.drawLine(0, 0, 10, 0, &red, 0); },
       [](int x, int y) { return y == 0 && x <= 10 ? kRed : kWhite; }},
      {"line without colour is black", [&](HCanvas& c, HDC) { c.drawLine(2, 1, 2, 4, nullptr, 0); },
       [](int x, int y) { return x == 2 && y >= 1 && y <= 4 ? kBlack : kWhite; }},
      {"polyline of one point draws nothing", [&](HCanvas& c, HDC) { c.polyline(onePoint, &red, 3); },
       [](int, int) { return kWhite; }},
      {"polyline leaves its last point out", [&](HCanvas& c, HDC) { c.polyline(path, &red, 0); },
       [](int x, int y) { return (y == 5 && x <= 5) || (x == 5 && y >= 1 && y <= 5) ? kRed : kWhite; }},
      {"fill with a colour fills and outlines the box", [&](HCanvas& c, HDC) { c.fillRect(2, 3, 6, 8, &red); },
       [](int x, int y) { return inside(x, y, 2, 3, 6, 8) ? kRed : kWhite; }},
      {"fill with a flagged colour draws nothing",
       [&](HCanvas& c, HDC) {
         HColor none = colorNone;
         c.fillRect(0, 0, 10, 10, &none);
         c.ellipse(0, 0, 10, 10, &none);
         // A default-made colour is flagged too and draws as little as colorNone does.
         HColor unset;
         c.polygon(triangle, &unset);
       },
       [](int, int) { return kWhite; }},
      {"fill without colour keeps the selected brush and has no outline",
       [&](HCanvas& c, HDC dc) {
         HBRUSH brush = CreateSolidBrush(kBlue);
         HGDIOBJ old = SelectObject(dc, brush);
         c.fillRect(2, 2, 8, 8, nullptr);
         // The brush has to leave the context before it is deleted.
         SelectObject(dc, old);
         DeleteObject(brush);
       },
       // Without a pen GDI leaves out the right column and the bottom row.
       [](int x, int y) { return inside(x, y, 2, 2, 7, 7) ? kBlue : kWhite; }},
      {"frame is hollow",
       [&](HCanvas& c, HDC) {
         HBox box(1, 1, 6, 6);
         c.frameRect(box);
       },
       [](int x, int y) {
         // One pixel of border is the box without the same box shrunk by one on each side, which
         // leaves 2 to 4 hollow.
         bool border = inside(x, y, 1, 1, 6, 6) && !inside(x, y, 2, 2, 5, 5);
         return border ? kBlack : kWhite;
       }},
      {"frame of an HRect", [&](HCanvas& c, HDC) { c.frameRect(HRect(2, 3, 7, 5), &blue, 1); },
       [](int x, int y) {
         // Position 2, 3 and size 7, 5 put the right edge at 9 and the bottom edge at 8.
         bool border = inside(x, y, 2, 3, 9, 8) && !inside(x, y, 3, 4, 8, 7);
         return border ? kBlue : kWhite;
       }},
      {"thin edge of a box 2 pixels wide draws nothing",
       [&](HCanvas& c, HDC) {
         c.drawEdge(0, 0, 2, 10, 1, true);
         // This box is large enough, but a width of 4 draws nothing either.
         c.drawEdge(0, 0, 10, 10, 4, false);
       },
       [](int, int) { return kWhite; }},
      {"pixels: black by default",
       [&](HCanvas& c, HDC) {
         c.setPixel(1, 1, &red);
         c.setPixel(2, 2, nullptr);
         HColor none = colorNone;
         c.setPixel(3, 3, &none);
       },
       [](int x, int y) { return x == 1 && y == 1                 ? kRed
                                 : (x == y && (x == 2 || x == 3)) ? kBlack
                                                                  : kWhite; }},
      {"origin moves the drawing",
       [&](HCanvas& c, HDC) {
         c.setOrigin(4, 5);
         c.fillRect(0, 0, 2, 2, &red);
         // The origin affects later calls and does not move what is already drawn.
         c.setOrigin(0, 0);
       },
       [](int x, int y) { return inside(x, y, 4, 5, 6, 7) ? kRed : kWhite; }},
  };
  for (const Case& c : cases) {
    // A new surface for each case keeps one case's pixels, origin and selected objects out of the
    // next.
    Surface surface(16, 12);
    c.draw(surface.canvas, surface.dc());
    EXPECT_EQ(surface.differences(c.expected), "") << c.what;
  }
}

TEST(HCanvas, PenWidthThickensTheFrame) {
  Surface thin(16, 16);
  Surface wide(16, 16);
  HColor blue = colorBlue;
  thin.canvas.frameRect(4, 4, 12, 12, &blue, 1);
  wide.canvas.frameRect(4, 4, 12, 12, &blue, 3);
  EXPECT_EQ(thin.at(5, 8), kWhite);
  // A pen is centred on its line, so a 3 pixel pen along x = 4 covers 3 to 5. The 1 pixel pen
  // leaves 5 white, and the middle of the box stays white with either.
  EXPECT_EQ(wide.at(5, 8), kBlue);
  EXPECT_EQ(wide.at(8, 8), kWhite);
}

TEST(HCanvas, RaisedEdgeDrawsTheSystemBorder) {
  Surface surface(12, 12);
  surface.canvas.drawEdge(0, 0, 12, 12, 1, true);
  EXPECT_NE(surface.differences([](int, int) { return kWhite; }), "");
  // Inside the border nothing is touched.
  EXPECT_EQ(surface.at(6, 6), kWhite);
}

TEST(HCanvas, PixelsKeepTheBackgroundOnlyUnderARealTransparentColour) {
  // 3 x 2, bottom-up: the bottom row is red, transparent, red; the top row
  // transparent, blue, transparent.
  const HColor transparent(0, 255, 0);
  HColor flaggedTransparent = transparent;
  // The channels are still those of the green pixels; the flag alone stops it from acting as a
  // transparent colour.
  flaggedTransparent.flag = HColor::kNotSet;
  const HColor pixels[] = {colorRed, transparent, colorRed, transparent, colorBlue, transparent};
  struct Case {
    const char* what;
    HColor transparent;
    std::function<COLORREF(int, int)> expected;
  };
  const Case cases[] = {
      {"transparent green", transparent,
       [](int x, int y) {
         // The pixels go to x 1 to 3 and y 2 to 3. The array starts with the bottom row, so its
         // second three, with blue in the middle, land at y = 2.
         if (y == 2 && x >= 1 && x <= 3) return x == 2 ? kBlue : kWhite;
         if (y == 3 && x >= 1 && x <= 3) return x == 2 ? kWhite : kRed;
         return kWhite;
       }},
      {"flagged transparent colour draws every pixel", flaggedTransparent,
       [](int x, int y) {
         if (y == 2 && x >= 1 && x <= 3) return x == 2 ? kBlue : kGreen;
         if (y == 3 && x >= 1 && x <= 3) return x == 2 ? kGreen : kRed;
         return kWhite;
       }},
  };
  for (const Case& c : cases) {
    Surface surface(6, 6);
    surface.canvas.drawPixels(1, 2, 3, 2, pixels, c.transparent);
    EXPECT_EQ(surface.differences(c.expected), "") << c.what;
  }
}

TEST(HCanvas, ImagesDrawWithTheirTransparentColourAndGrabBack) {
  // Bottom row red, green, red; top row green, blue, green; green is
  // transparent.
  const std::uint8_t data[] = {255, 0, 0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 0};
  HImage image(3, 2, data, HColor(0, 255, 0));
  Surface surface(6, 6);
  HColor grey(191, 191, 191);
  // A grey ground shows that transparent pixels keep what was there and are not simply painted
  // white.
  surface.canvas.fillRect(0, 0, 6, 6, &grey);
  // Drawing at x = 0 therefore lands on columns 1 to 3 of the surface.
  surface.canvas.setOrigin(1, 0);
  surface.canvas.drawImage(0, 2, image);
  const COLORREF kGrey = RGB(191, 191, 191);
  EXPECT_EQ(surface.differences([&](int x, int y) {
    if (y == 2 && x >= 1 && x <= 3) return x == 2 ? kBlue : kGrey;
    if (y == 3 && x >= 1 && x <= 3) return x == 2 ? kGrey : kRed;
    return kGrey;
  }),
            "");

  Surface checks(12, 12);
  checks.canvas.drawImage(2, 3, imageCheck);
  checks.savePng("canvas-check-image.png");
  HImage grabbed(imageCheck.width(), imageCheck.height());
  checks.canvas.grabImage(2, 3, grabbed);
  for (int y = 0; y < imageCheck.height(); ++y)
    for (int x = 0; x < imageCheck.width(); ++x)
      EXPECT_EQ(grabbed.pixel(x, y).colorRef(), imageCheck.pixel(x, y).colorRef()) << x << "," << y;

  // Pixel storage shorter than the image's size is not read into.
  HImage shortStorage(4, 4);
  // Storage for 3 pixels where a 4 x 4 image needs 16. The flags set below would be lost if
  // grabImage wrote anything there.
  shortStorage.pixels().setSize(3, false);
  for (int i = 0; i < 3; ++i) *shortStorage.pixels().at(i) = colorNone;
  checks.canvas.grabImage(0, 0, shortStorage);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shortStorage.pixels().at(i)->flag, HColor::kNoColor) << i;
}

TEST(HCanvas, GrabbedPixelsAreBottomUpAndNeedRoomForTheWholeArea) {
  Surface surface(8, 8);
  HColor red = colorRed;
  surface.canvas.setOrigin(1, 1);
  surface.canvas.setPixel(0, 0, &red);
  std::vector<HColor> grabbed(4, colorNone);
  // The red pixel is at the top left of the area. In bottom-up order its row is 2 - 1 - 0 = 1, so
  // its index is 1 * 2 + 0 = 2.
  surface.canvas.grabPixels(0, 0, 2, 2, grabbed.data(), 4);
  // Row 0 of the result is the bottom row of the area.
  EXPECT_EQ(grabbed[2].colorRef(), static_cast<std::uint32_t>(kRed));
  EXPECT_EQ(grabbed[0].colorRef(), static_cast<std::uint32_t>(kWhite));
  EXPECT_EQ(grabbed[3].colorRef(), static_cast<std::uint32_t>(kWhite));

  // One pixel short of the 4 that a 2 x 2 area needs: nothing is written, not even the part that
  // would fit.
  std::vector<HColor> small(3, colorNone);
  surface.canvas.grabPixels(0, 0, 2, 2, small.data(), 3);
  for (const HColor& pixel : small) EXPECT_EQ(pixel.flag, HColor::kNoColor);
}

TEST(HCanvas, CyrillicTextDrawsAsRussianLetters) {
  // Declared before the surface and so destroyed after it, which keeps a font alive for as long as
  // the context may have it selected.
  HFontCache cache;
  const char* russian = "Привет";  // Windows-1251 bytes
  Surface actual(80, 24);
  HFont* font = fontCache("Tahoma", 10, &actual.canvas);
  ASSERT_NE(font->handle(), nullptr);
  LOGFONTA description = {};
  ASSERT_EQ(GetObjectA(font->handle(), sizeof description, &description), static_cast<int>(sizeof description));
  // The font must carry the Russian character set, or Windows would read the text's bytes as
  // letters of another code page.
  EXPECT_EQ(description.lfCharSet, RUSSIAN_CHARSET);
  actual.canvas.selectFont(font);
  HColor navy = colorNavy;
  actual.canvas.drawText(2, 2, russian, &navy);
  actual.savePng("canvas-cyrillic-text.png");

  // The same letters from their Unicode code points, in the same face and
  // height, give the same pixels.
  Surface expected(80, 24);
  // A negative height asks for the height of the characters and not of the whole cell, which is
  // how the same size as the cached font is reached.
  HFONT unicodeFont = CreateFontW(-font->pixelHeight(), 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  HGDIOBJ old = SelectObject(expected.dc(), unicodeFont);
  SetBkMode(expected.dc(), TRANSPARENT);
  SetTextColor(expected.dc(), navy.colorRef());
  const wchar_t* letters = L"\u041F\u0440\u0438\u0432\u0435\u0442";
  TextOutW(expected.dc(), 2, 2, letters, 6);
  SelectObject(expected.dc(), old);
  DeleteObject(unicodeFont);

  // Two blank surfaces would also be equal, so something must have been drawn before the
  // comparison below means anything.
  EXPECT_NE(actual.differences([](int, int) { return kWhite; }), "") << "nothing was drawn";
  EXPECT_EQ(actual.differences([&](int x, int y) { return expected.at(x, y); }), "");
  HSize extent = actual.canvas.textExtent(russian);
  EXPECT_GT(extent.cx, 0);
  EXPECT_GT(extent.cy, 0);
  EXPECT_EQ(actual.canvas.textExtent(nullptr).cx, 0);
  EXPECT_EQ(actual.canvas.textExtent(nullptr).cy, 0);
}

TEST(HCanvas, SelectingAFontAgainKeepsWhatTheContextHolds) {
  // A font already selected is not selected again, yet a font someone else
  // put on the context in between is replaced.
  HFontCache cache;
  Surface surface(20, 20);
  HFont* big = fontCache("Tahoma", 14, &surface.canvas);
  HFont* small = fontCache("Tahoma", 8, &surface.canvas);
  ASSERT_NE(big->handle(), nullptr);
  ASSERT_NE(small->handle(), nullptr);
  surface.canvas.selectFont(big);
  surface.canvas.selectFont(big);
  EXPECT_EQ(GetCurrentObject(surface.dc(), OBJ_FONT), big->handle());
  const HSize bigExtent = surface.canvas.textExtent("Mg");
  surface.canvas.selectFont(small);
  EXPECT_EQ(GetCurrentObject(surface.dc(), OBJ_FONT), small->handle());
  EXPECT_LT(surface.canvas.textExtent("Mg").cy, bigExtent.cy);
  // Changes the font behind the canvas's back. The next selectFont asks for the font the canvas
  // chose last, so a check against its own memory alone would wrongly skip it.
  SelectObject(surface.dc(), GetStockObject(DEFAULT_GUI_FONT));
  surface.canvas.selectFont(small);
  EXPECT_EQ(GetCurrentObject(surface.dc(), OBJ_FONT), small->handle());
  surface.canvas.selectFont(big);
  EXPECT_EQ(surface.canvas.textExtent("Mg").cy, bigExtent.cy);
  // Leaves a stock font in the context, so no cached font is still selected when the test ends.
  SelectObject(surface.dc(), GetStockObject(SYSTEM_FONT));
}

TEST(HCanvas, PictureOfEveryOperation) {
  // One drawing of everything at once, kept as a picture beside the program
  // and checked at a few telling pixels.
  HFontCache cache;
  Surface surface(160, 100);
  HCanvas& canvas = surface.canvas;
  HColor grey(191, 191, 191);
  canvas.fillRect(0, 0, 160, 100, &grey);
  canvas.drawEdge(4, 4, 60, 40, 1, false);
  canvas.drawEdge(64, 4, 120, 40, 2, false);
  HColor teal = colorTeal;
  canvas.ellipse(124, 4, 156, 36, &teal);
  HPairArray star(8, 8);
  // The points are joined in an order that makes the edges cross, giving a five-pointed star with
  // a separate area in its middle.
  star.addPair(10, 90).addPair(30, 50).addPair(50, 90).addPair(5, 65).addPair(55, 65);
  HColor orange = colorOrange;
  canvas.polygon(star, &orange);
  HColor navy = colorNavy;
  canvas.arc(70, 50, 110, 90, 110, 70, 70, 70, &navy, 2);
  std::vector<HColor> checks(8 * 8);
  // Squares with an even sum of row and column are green, the others black. Green is passed as the
  // transparent colour below, so the grey ground shows through there.
  for (int i = 0; i < 64; ++i) checks[i] = ((i / 8 + i % 8) % 2) ? colorBlack : colorGreen;
  canvas.setOrigin(120, 50);
  canvas.setClipRect(0, 0, 6, 6);
  canvas.drawPixels(0, 0, 8, 8, checks.data(), colorGreen);
  // Clip and origin are put back, or the text below would be shifted by 120, 50.
  canvas.setClip(static_cast<const HBox*>(nullptr));
  canvas.setOrigin(0, 0);
  canvas.selectFont(fontCache("Tahoma", 9, &canvas));
  canvas.drawText(60, 84, "Установка", nullptr);
  surface.savePng("canvas-operations.png");

  EXPECT_EQ(surface.at(140, 20), RGB(0, 127, 127));  // ellipse centre
  // Winding fill keeps the star's centre, which alternate fill leaves out.
  EXPECT_EQ(surface.at(30, 70), RGB(255, 127, 0));
  // This point lies between the two lower tips, below the place where the edges cross, and so
  // outside the star.
  EXPECT_EQ(surface.at(30, 85), RGB(191, 191, 191));
  // The checks: green is transparent, and the clip cuts them after 6 pixels.
  EXPECT_EQ(surface.at(121, 51), kBlack);
  // Canvas point 2, 1 is row 6 from the bottom, and 6 + 2 is even, so it is transparent. At x =
  // 127 the sum 6 + 7 is odd and would be black, but the clip ends before 126.
  EXPECT_EQ(surface.at(122, 51), RGB(191, 191, 191));
  EXPECT_EQ(surface.at(125, 51), kBlack);
  EXPECT_EQ(surface.at(127, 51), RGB(191, 191, 191));
}

TEST(HCanvas, KindDecidesWhoReleasesTheDeviceContext) {
  HDC memory = CreateCompatibleDC(nullptr);
  {
    HCanvas borrowed;
    borrowed.context()->dc = memory;
  }
  // The canvas is gone and the handle still names a memory context, so a borrowed context is left
  // to its owner.
  EXPECT_EQ(GetObjectType(memory), static_cast<DWORD>(OBJ_MEMDC));
  DeleteDC(memory);

  HDC screenDc;
  {
    HScreenCanvas screen;
    screenDc = screen.context()->dc;
    ASSERT_NE(screenDc, nullptr);
    EXPECT_EQ(screen.context()->kind, HDeviceContext::kCreatedDc);
    EXPECT_GT(screen.bitsPerPixel(), 0);
    // Wine's virtual screen has 96 dots per inch.
    EXPECT_EQ(screen.pointsToPixelsY(10), 13);
    EXPECT_EQ(screen.pointsToPixelsX(10), 13);
  }
  // GetObjectType returns 0 for a handle that is no longer valid, so the screen canvas has deleted
  // the context it created.
  EXPECT_EQ(GetObjectType(screenDc), 0u);

  HWindowCanvas nowhere(nullptr);
  EXPECT_EQ(nowhere.context()->dc, nullptr);
  HColor red = colorRed;
  // Without a context, drawing does nothing and measuring gives 0, so callers need not test for a
  // missing window first.
  nowhere.fillRect(0, 0, 5, 5, &red);
  EXPECT_EQ(nowhere.textExtent("abc").cx, 0);

  TestFrame frame(40, 40, 120, 80);
  ASSERT_NE(frame.hwnd(), nullptr);
  HChildWindow* child = new HChildWindow(&frame, 10, 10, 60, 40, 0);
  ASSERT_NE(child->hwnd(), nullptr);
  {
    HWindowCanvas onWindow(child);
    EXPECT_EQ(onWindow.context()->window, child->hwnd());
    EXPECT_EQ(onWindow.context()->kind, HDeviceContext::kWindowDc);
    ASSERT_NE(onWindow.context()->dc, nullptr);
    // A null font is accepted, and text can still be measured afterwards.
    onWindow.selectFont(nullptr);
    EXPECT_GT(onWindow.textExtent("0").cy, 0);
    onWindow.fillRect(0, 0, 4, 4, &red);
    EXPECT_EQ(GetPixel(onWindow.context()->dc, 1, 1), kRed);
  }
  // A window object that has no Windows window draws nowhere.
  HChildWindow windowless(&frame, 0, 0, kNoWindowWidth, 10, 0);
  HWindowCanvas none(&windowless);
  EXPECT_EQ(none.context()->dc, nullptr);
  // The kind stays borrowed when no context was obtained, so there is nothing for the canvas to
  // release.
  EXPECT_EQ(none.context()->kind, HDeviceContext::kBorrowed);
}
