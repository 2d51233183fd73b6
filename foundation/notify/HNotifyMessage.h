#pragma once

#include <cstdint>

#include "foundation/notify/HMessage.h"

// Lifecycle and state notifications. A notifier sends kNotifyDestroyed from
// its own destructor, when the sender's derived parts are already gone: that
// sender pointer is only good for comparison.
constexpr std::int32_t kNotifyDestroyed = 1;
constexpr std::int32_t kNotifyResized = 2;
constexpr std::int32_t kNotifyMoved = 3;
constexpr std::int32_t kNotifyActivated = 4;
constexpr std::int32_t kNotifyChanged = 5;
constexpr std::int32_t kNotifyDeactivated = 6;  // also: lost the keyboard focus
constexpr std::int32_t kNotifyClosing = 7;
constexpr std::int32_t kNotifyFocusLeft = 8;  // the focus left the sender and its child windows

// Key codes of key events beyond the plain virtual-key codes.
constexpr std::int32_t kKeyAccept = 257;
constexpr std::int32_t kKeyCancel = 258;
constexpr std::int32_t kKeyClose = 513;

class HNotifyMessage : public HMessage {
 public:
  HNotifyMessage(std::int32_t notifyCode, HNotifier* from)
      : HMessage(kNotifyMessageType), code(notifyCode), sender(from) {}
  HMessage* clone() const override;

  // True for a kNotifyDestroyed message whose sender is notifier.
  static bool isDestructionOf(const HMessage* message, const HNotifier* notifier);

  std::int32_t code;
  HNotifier* sender;
};
