#include <windows.h>

#include "window/core/HKeyState.h"

HKeyState& HKeyState::instance() {
  static HKeyState state;
  return state;
}

int HKeyState::modifierState() const {
  int state = 0;
  if (GetKeyState(VK_SHIFT) & 0x8000) state |= kShift;
  if (GetKeyState(VK_CONTROL) & 0x8000) state |= kControl;
  return state;
}
