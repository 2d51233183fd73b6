#pragma once

#include <cstdint>

// The hover and pressed state of a flat image button, apart from the window
// that shows it: one mouse event in, the flags changed and what the button
// must do about it out.
struct HImageButtonState {
  // What one mouse event asks of the button's panel, in this order:
  // release the capture, run the command, take the capture, track the
  // mouse leaving the panel, repaint.
  struct Actions {
    bool releaseCapture = false;
    bool runCommand = false;
    bool capture = false;
    bool trackLeave = false;
    bool repaint = false;
  };

  // code is a mouse event code (HMouseEvent); inside says whether the point
  // lies in the button's bounds, panelCaptured whether the panel holds the
  // mouse. A disabled button ignores the mouse.
  Actions mouse(std::int32_t code, bool inside, bool panelCaptured);
  // A disabled button is neither hot nor pressed.
  void setDisabled(bool disabled);

  std::int32_t pressed = 0;
  std::int32_t hot = 0;
  std::int32_t disabled = 0;
};
