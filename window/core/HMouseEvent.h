/*
 * Carries one mouse action as a message: the constructor tags it with kMouseEventType, and code
 * holds which of the constants it was.
 */
#pragma once

#include <cstdint>

#include "foundation/geometry/HPoint.h"
#include "foundation/notify/HMessage.h"

// What a child window's mouse did, in its client coordinates.
class HMouseEvent : public HMessage {
 public:
  static constexpr std::int32_t kMove = 0;
  static constexpr std::int32_t kLeftDown = 1;
  static constexpr std::int32_t kDoubleClick = 2;
  static constexpr std::int32_t kLeftUp = 3;
  static constexpr std::int32_t kLeft = 4;  // the mouse left the window
  static constexpr std::int32_t kRightDown = 17;

  HMouseEvent(std::int32_t eventCode, std::int32_t keyModifiers, HNotifier* from, const HPoint& where)
      : HMessage(kMouseEventType), code(eventCode), modifiers(keyModifiers), sender(from), point(where) {}
  HMessage* clone() const override;

  std::int32_t code;
  std::int32_t modifiers;
  // Not owned: a clone points at the same notifier.
  HNotifier* sender;
  HPoint point;
};
