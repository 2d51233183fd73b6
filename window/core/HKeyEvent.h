#pragma once

#include <cstdint>

#include "foundation/notify/HMessage.h"

// A key pressed in a framework window: a key-table code, or kKeyAccept,
// kKeyCancel or kKeyClose.
class HKeyEvent : public HMessage {
 public:
  HKeyEvent(std::int32_t keyCode, std::int32_t keyModifiers, HNotifier* from)
      : HMessage(kKeyEventType), key(keyCode), modifiers(keyModifiers), sender(from) {}
  HMessage* clone() const override;

  std::int32_t reserved = 0;  // every sender leaves it 0
  std::int32_t key;
  std::int32_t modifiers;
  HNotifier* sender;
};
