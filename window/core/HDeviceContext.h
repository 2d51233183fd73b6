#pragma once

#include <windows.h>

#include <cstdint>

#include "foundation/geometry/HBox.h"
#include "foundation/geometry/HPoint.h"

// The device context a canvas draws on and what the canvas last set on it.
struct HDeviceContext {
  // Who releases dc when the canvas goes.
  static constexpr std::int32_t kBorrowed = 0;   // nobody: a paint DC, until EndPaint
  static constexpr std::int32_t kWindowDc = 1;   // ReleaseDC(window, dc)
  static constexpr std::int32_t kCreatedDc = 2;  // DeleteDC(dc)

  HDC dc = nullptr;
  HWND window = nullptr;
  std::int32_t kind = kBorrowed;
  HPoint origin;
  // In canvas coordinates.
  HBox clip;
};
