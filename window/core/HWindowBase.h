#pragma once

#include "foundation/geometry/HRect.h"
#include "foundation/process/HThreadOwner.h"

// What every visual object of the framework has, with or without a window:
// its bounds in the parent's client coordinates (screen coordinates for
// top-level windows) and its client rectangle, which the window procedure
// keeps up to date.
class HWindowBase : public HThreadOwner {
 public:
  HWindowBase(int x, int y, int width, int height) : x_(x), y_(y), width_(width), height_(height) {}
  ~HWindowBase() override = default;

  virtual void move(int x, int y, int width, int height) = 0;
  virtual void notifySized() {}
  virtual void notifyMoved() {}

  void moveTo(int x, int y) { move(x, y, width_, height_); }
  void resize(int width, int height);
  // A menu bar or caption can wrap when the outer size changes, so the
  // correction is applied a second time against the new client size.
  void setClientSize(int width, int height);
  // The same size twice would be dropped by Windows: shrink by one first.
  void forceRelayout();

  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const HRect& client() const { return client_; }

  // Kept by the window procedure and by move; no notification.
  void setBounds(int x, int y, int width, int height);
  void setClient(const HRect& client) { client_ = client; }

 private:
  int x_;
  int y_;
  int width_;
  int height_;
  HRect client_;
};

// A geometry holder without a window: its client rectangle follows its
// bounds, and it reports moves before size changes.
class HBoundsElement : public HWindowBase {
 public:
  HBoundsElement(int x, int y, int width, int height);
  void move(int x, int y, int width, int height) override;
};
