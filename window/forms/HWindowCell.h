#pragma once

#include <cstdint>

#include "window/forms/HFormLayoutItem.h"

class HWindow;

// A layout cell holding one window (not owned): it measures as the window's
// outer size and, when moved, places the window in itself as its alignment
// says (see placeInCell). A cell without a window keeps its own size and
// places nothing.
class HWindowCell : public HFormLayoutItem {
 public:
  HWindowCell(HWindow* window, std::uint32_t alignment) : alignment_(alignment), window_(window) {}

  void moveTo(int x, int y) override;
  void preferredSize(HSize& size) override;
  virtual void place();

  // The window placed; form cells look it up from their field every time.
  virtual HWindow* window() const { return window_; }
  void setStretch(int stretch) { stretch_ = stretch; }
  int stretch() const { return stretch_; }
  std::uint32_t alignment() const { return alignment_; }

 protected:
  std::uint32_t alignment_;
  HWindow* window_;
  int stretch_ = 0;
};
