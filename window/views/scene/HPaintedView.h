#pragma once

#include "foundation/geometry/HColor.h"
#include "foundation/geometry/HRect.h"
#include "window/core/HChildWindow.h"

class HCanvas;

// What an HPaintedView draws with.
class HPainter {
 public:
  virtual ~HPainter() = default;
  // After the view has filled its background.
  virtual void paint(HCanvas& canvas, const HRect& client) = 0;

  HColor background;
};

// A child window whose client area an exchangeable painter draws.
class HPaintedView : public HChildWindow {
 public:
  HPaintedView(HWindow* parent, int x, int y, int width, int height, int border)
      : HChildWindow(parent, x, y, width, height, border) {}
  ~HPaintedView() override;

  // Takes over the painter (null for none), deleting the old one; it gets
  // the view's background colour.
  void setPainter(HPainter* painter);
  HPainter* painter() const { return painter_; }
  void paint(HCanvas& canvas) override;

 private:
  HPainter* painter_ = nullptr;
};
