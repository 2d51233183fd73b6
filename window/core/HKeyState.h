#pragma once

// Which modifier keys are down: bit 0 Shift, bit 1 Control.
class HKeyState {
 public:
  static constexpr int kShift = 1;
  static constexpr int kControl = 2;

  static HKeyState& instance();
  int modifierState() const;

 private:
  HKeyState() = default;
};
