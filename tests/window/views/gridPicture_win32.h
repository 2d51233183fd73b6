#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/pngFile.h"
#include "window/core/HCanvas.h"
#include "window/core/HChildWindow.h"
#include "window/core/HDeviceContext.h"

// Paints framework child windows through their paint operation into one
// memory bitmap, each at its place, and saves it as a PNG beside the test
// program, for people to look at.
class GridPicture {
 public:
  GridPicture(int width, int height) : width_(width), height_(height) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    canvas_.context()->dc = dc_;
    const HColor grey(212, 208, 200);
    canvas_.fillRect(0, 0, width, height, &grey);
  }
  ~GridPicture() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }

  // Painted on a bitmap of its own, as on its window, and copied to (x, y):
  // a paint operation sets canvas origins of its own.
  void paint(HChildWindow& window, int x, int y) {
    const int width = window.client().cx;
    const int height = window.client().cy;
    HDC dc = CreateCompatibleDC(dc_);
    HBITMAP bitmap = CreateCompatibleBitmap(dc_, width, height);
    HGDIOBJ old = SelectObject(dc, bitmap);
    {
      HCanvas canvas;
      canvas.context()->dc = dc;
      window.paint(canvas);
    }
    BitBlt(dc_, x, y, width, height, dc, 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }

  // Top-down RGB.
  std::vector<std::uint8_t> pixels() {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint8_t> bgra(static_cast<std::size_t>(width_) * height_ * 4);
    SelectObject(dc_, old_);
    GetDIBits(dc_, bitmap_, 0, height_, bgra.data(), &info, DIB_RGB_COLORS);
    SelectObject(dc_, bitmap_);
    std::vector<std::uint8_t> rgb;
    rgb.reserve(bgra.size() / 4 * 3);
    for (std::size_t i = 0; i < bgra.size(); i += 4) rgb.insert(rgb.end(), {bgra[i + 2], bgra[i + 1], bgra[i]});
    return rgb;
  }

  void save(const std::string& name) {
    char path[MAX_PATH];
    std::string program(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
    pngFile::write(program.substr(0, program.find_last_of('\\') + 1) + name, width_, height_, pixels());
  }

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  HCanvas canvas_;
};
