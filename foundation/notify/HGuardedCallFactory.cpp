/*
 * Ties the calls it makes to the life of a watched notifier. Linking as a listener brings in the
 * destruction message, which clears watched_; from then on makeCall returns calls that do nothing.
 */
#include "foundation/notify/HGuardedCallFactory.h"

#include "foundation/notify/HCallback.h"
#include "foundation/notify/HGuardedCallback.h"
#include "foundation/notify/HNotifier.h"
#include "foundation/notify/HNotifyMessage.h"

HGuardedCallFactory::HGuardedCallFactory(HNotifier* watched, HCallFactory* inner) : watched_(watched), inner_(inner) {
  if (watched_) watched_->link(this);
}

// The listener part unlinks from the watched notifier if it still lives.
HGuardedCallFactory::~HGuardedCallFactory() { delete inner_; }

HCallback* HGuardedCallFactory::makeCall(void* argument) {
  // The inner factory is not asked once the notifier is gone, as its target may be gone too.
  if (!watched_) return new HNullCall;
  return new HGuardedCallback(watched_, inner_ ? inner_->makeCall(argument) : nullptr);
}

int HGuardedCallFactory::handleMessage(HMessage* message) {
  if (watched_ && HNotifyMessage::isDestructionOf(message, watched_)) watched_ = nullptr;
  return 0;
}
