/*
 * Forwards to the inner call while watched_ is set. The notifier's destruction message clears that
 * pointer in handleMessage, and invoke and clone both test it first.
 */
#include "foundation/notify/HGuardedCallback.h"

#include "foundation/notify/HNotifier.h"
#include "foundation/notify/HNotifyMessage.h"

HGuardedCallback::HGuardedCallback(HNotifier* watched, HCallback* inner) : watched_(watched), inner_(inner) {
  if (watched_) watched_->link(this);
}

// The listener part unlinks from the watched notifier if it still lives.
HGuardedCallback::~HGuardedCallback() { delete inner_; }

int HGuardedCallback::invoke() {
  if (watched_ && inner_) inner_->invoke();
  return 0;
}

HCallback* HGuardedCallback::clone() const {
  if (!watched_) return new HNullCall;
  // The clone links itself to the notifier as well, so it learns of the destruction independently
  // of this object.
  return new HGuardedCallback(watched_, inner_ ? inner_->clone() : nullptr);
}

int HGuardedCallback::handleMessage(HMessage* message) {
  if (watched_ && HNotifyMessage::isDestructionOf(message, watched_)) watched_ = nullptr;
  return 0;
}
