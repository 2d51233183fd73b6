#pragma once

#include <windows.h>

#include <cstdint>

#include "window/core/HChildWindow.h"
#include "window/core/HScrollModel.h"

// The scroll model of a framework window, mirrored into the window's own
// vertical or horizontal scroll bar. It has no window of its own: its record
// holds the owner's window and, as control id, the bar type (SB_VERT or
// SB_HORZ). Every change is broadcast to its listeners as an HChangeMessage.
// The owner keeps its two bars apart from its children and deletes them.
class HScrollBar : public HChildWindow {
 public:
  HScrollBar(HWindow* owner, bool vertical);
  // Forgets the owner's window first, so that it is not destroyed with the
  // bar.
  ~HScrollBar() override;

  void setRange(std::int32_t min, std::int32_t max, std::int32_t page);
  void setPosition(std::int32_t position);
  void lineUp();
  void lineDown();
  void pageUp();
  void pageDown();
  void toTop();
  void toBottom();
  void setLineStep(std::int32_t step) { model_.setLineStep(step); }
  // Shows the numbers on the Windows scroll bar and tells the listeners.
  void update();
  void changed() override { update(); }

  const HScrollModel& model() const { return model_; }
  std::int32_t position() const { return model_.position(); }

 private:
  HScrollModel model_;
};

// WM_VSCROLL or WM_HSCROLL from a window's own bar: the step on its scroll
// model, then the window's onCommand with the bar. A thumb released past
// 65,535 takes the 32-bit tracking position, not the message's 16 bits.
// False when the window has no model for that bar or the request is one the
// models ignore (tracking, top, bottom, end).
bool scrollWindowBar(HWindow* window, UINT message, WPARAM request);
