/*
 * Tracks hover and press for one button and tells its panel what each mouse event calls for. A
 * press begins with a button-down inside the bounds and ends with the next button-up, which runs
 * the command only when it is inside too.
 */
#include "window/controls/imageButtonState.h"

#include "window/core/HMouseEvent.h"

HImageButtonState::Actions HImageButtonState::mouse(std::int32_t code, bool inside, bool panelCaptured) {
  Actions actions;
  if (disabled) return actions;
  const std::int32_t wasPressed = pressed;
  const std::int32_t wasHot = hot;
  switch (code) {
    case HMouseEvent::kMove:
      if (inside) {
        // While the panel holds the mouse another button may own the press:
        // this one must not light up under it.
        if (!pressed) {
          if (panelCaptured) break;
          actions.trackLeave = true;
        }
        hot = 1;
      } else {
        // The press is kept, so dragging back in with the button still down lights the button
        // again.
        hot = 0;
      }
      break;
    case HMouseEvent::kLeftUp:
      actions.releaseCapture = true;
      if (inside && pressed) {
        actions.runCommand = true;
        actions.trackLeave = true;
        hot = 1;
      }
      pressed = 0;
      break;
    case HMouseEvent::kLeft:
      if (!pressed) hot = 0;
      break;
    case HMouseEvent::kLeftDown:
    // Windows sends the double-click message in place of the second button-down, so without this
    // case the second of two quick clicks would be lost.
    case HMouseEvent::kDoubleClick:
      if (inside) {
        actions.capture = true;
        hot = 1;
        pressed = 1;
      }
      break;
    default: break;
  }
  actions.repaint = hot != wasHot || pressed != wasPressed;
  return actions;
}

void HImageButtonState::setDisabled(bool flag) {
  disabled = flag ? 1 : 0;
  if (disabled) {
    pressed = 0;
    hot = 0;
  }
}
