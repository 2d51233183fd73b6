/*
 * Copies notify messages and recognises a destruction by type, code and sender address, without
 * dereferencing the sender.
 */
#include "foundation/notify/HNotifyMessage.h"

HMessage* HNotifyMessage::clone() const { return new HNotifyMessage(*this); }

bool HNotifyMessage::isDestructionOf(const HMessage* message, const HNotifier* notifier) {
  // This test must precede the static_cast, which is valid only for an HNotifyMessage.
  if (!message || message->type != kNotifyMessageType) return false;
  const HNotifyMessage* notify = static_cast<const HNotifyMessage*>(message);
  return notify->code == kNotifyDestroyed && notify->sender == notifier;
}
