#pragma once

#include <cstdint>

#include "foundation/notify/HMessage.h"

class HCanvas;
class HWindow;

// Told to a window's listeners after it has painted, with the canvas it
// painted on, so that they can draw over it.
class HPaintEvent : public HMessage {
 public:
  HPaintEvent(std::int32_t paintCode, HWindow* painted, HCanvas* on)
      : HMessage(kPaintEventType), code(paintCode), window(painted), canvas(on) {}
  HMessage* clone() const override;

  std::int32_t code;  // 0 when sent from WM_PAINT
  HWindow* window;
  HCanvas* canvas;
};
