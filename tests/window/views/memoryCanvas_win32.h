#pragma once

// A white bitmap that tests paint on through a canvas and read back pixel
// by pixel, or save as a PNG beside the test program.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/geometry/HColor.h"
#include "foundation/geometry/HRect.h"
#include "tests/support/pngFile.h"
#include "window/core/HCanvas.h"
#include "window/core/HDeviceContext.h"
#include "window/core/HImage.h"

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A white bitmap in a memory DC that a canvas borrows, read back through
// the canvas into an image (rows bottom-up).
class MemoryCanvas {
 public:
  MemoryCanvas() {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, kWidth, kHeight);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    canvas.context()->dc = dc_;
    canvas.fillRect(0, 0, kWidth, kHeight, &colorWhite);
  }
  ~MemoryCanvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }

  // y counted from the top.
  HColor at(int x, int y) {
    grab();
    return picture_.pixel(x, kHeight - 1 - y);
  }
  bool anyNot(const HColor& background, const HRect& r) {
    grab();
    for (int y = r.y; y < r.y + r.cy; ++y)
      for (int x = r.x; x < r.x + r.cx; ++x)
        if (!sameRgb(picture_.pixel(x, kHeight - 1 - y), background)) return true;
    return false;
  }
  void savePng(const std::string& name) {
    grab();
    std::vector<std::uint8_t> rgb;
    for (int y = kHeight - 1; y >= 0; --y)
      for (int x = 0; x < kWidth; ++x) {
        const HColor& p = picture_.pixel(x, y);
        rgb.insert(rgb.end(), {p.red, p.green, p.blue});
      }
    char path[MAX_PATH];
    std::string program(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
    pngFile::write(program.substr(0, program.find_last_of('\\') + 1) + name, kWidth, kHeight, rgb);
  }

  static bool sameRgb(const HColor& a, const HColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
  }

  HCanvas canvas;

 private:
  void grab() { canvas.grabImage(0, 0, picture_); }

  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  HImage picture_{kWidth, kHeight};
};
