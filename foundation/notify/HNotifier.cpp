#include "foundation/notify/HNotifier.h"

#include <algorithm>
#include <vector>

#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HCallList.h"
#include "foundation/notify/HCallback.h"
#include "foundation/notify/HListener.h"
#include "foundation/notify/HMessage.h"
#include "foundation/notify/HNotifyMessage.h"
#include "foundation/notify/deferredCallHook.h"
#include "foundation/notify/postedMessageQueue.h"

namespace {
int runPostedMessages(void*) {
  deliverPostedMessages();
  return 0;
}

// The last call of a subscriber call list: the subscriber calls were made
// with the message as their argument, so it lives until they all ran.
class HDeleteMessageCall : public HCallback {
 public:
  explicit HDeleteMessageCall(HMessage* message) : message_(message) {}
  ~HDeleteMessageCall() override { delete message_; }
  int invoke() override {
    delete message_;
    message_ = nullptr;
    return 0;
  }
  // Only the original owns the message; a copy deleting it as well would
  // free it twice.
  HCallback* clone() const override { return new HNullCall; }

 private:
  HMessage* message_;
};
}  // namespace

HSubscription::~HSubscription() { delete factory; }

HNotifier::HNotifier() : listeners_(0, 10, 10), subscriptions_(HPtrArrayBase::kOwning, 10, 10) {}

HNotifier::~HNotifier() {
  HNotifyMessage destroyed(kNotifyDestroyed, this);
  broadcast(&destroyed);
  while (HListener* listener = listeners_.at(0)) unlink(listener);
  while (HSubscription* subscription = subscriptions_.at(0)) unsubscribe(subscription->listener, 0);
  discardPostedMessagesFrom(this);
}

void HNotifier::link(HListener* listener) {
  if (!listener) return;
  if (listeners_.indexOf(listener) < 0) listeners_.add(listener);
  if (listener->linked_.indexOf(this) < 0) listener->linked_.add(this);
}

void HNotifier::unlink(HListener* listener) {
  if (!listener) return;
  listeners_.removeItem(listener);
  listener->linked_.removeItem(this);
}

void HNotifier::broadcast(HMessage* message) {
  if (!message) return;
  // The walk runs over the live list, so a listener linked by a handler
  // still hears this message. A handler that unlinks itself or an earlier
  // listener (a destroyed listener unlinks itself) shifts the list under the
  // walk; the walk then starts over and skips those already told, so nobody
  // misses the message and nobody hears it twice. Removals after the current
  // listener shift nothing the walk still needs.
  std::vector<HListener*> told;
  bool shifted = false;
  int i = 0;
  while (i < listeners_.count()) {
    HListener* listener = listeners_.at(i);
    if (shifted && std::find(told.begin(), told.end(), listener) != told.end()) {
      ++i;
      continue;
    }
    told.push_back(listener);
    listener->handleMessage(message);
    if (listeners_.at(i) == listener) {
      ++i;
    } else {
      shifted = true;
      i = 0;
    }
  }
}

void HNotifier::post(const HMessage* message) {
  if (!message) return;
  for (int i = 0; i < listeners_.count(); ++i) queuePostedMessage(this, listeners_.at(i), message->clone());
  deferCall(new HMethodCallback(nullptr, &runPostedMessages));
}

void HNotifier::subscribe(HListener* listener, std::uint32_t messageType, HCallFactory* factory) {
  if (!listener) {
    delete factory;
    return;
  }
  subscriptions_.add(new HSubscription(listener, messageType, factory));
  if (listener->subscribed_.indexOf(this) < 0) listener->subscribed_.add(this);
}

void HNotifier::unsubscribe(HListener* listener, std::uint32_t messageType) {
  if (!listener) return;
  for (int i = subscriptions_.count() - 1; i >= 0; --i) {
    HSubscription* subscription = subscriptions_.at(i);
    if (subscription->listener == listener && (messageType == 0 || subscription->messageType == messageType)) {
      delete subscriptions_.removeAt(i);
    }
  }
  if (!holdsSubscriptionOf(listener)) listener->subscribed_.removeItem(this);
}

void HNotifier::postToSubscribers(HMessage* message, HListener* skipped) {
  if (!message) return;
  message->setSource(this);
  HCallList* calls = new HCallList;
  for (int i = 0; i < subscriptions_.count(); ++i) {
    HSubscription* subscription = subscriptions_.at(i);
    if (subscription->messageType != message->type || subscription->listener == skipped) continue;
    if (subscription->factory) calls->add(subscription->factory->makeCall(message));
  }
  calls->add(new HDeleteMessageCall(message));
  deferCall(calls);
}

bool HNotifier::holdsSubscriptionOf(const HListener* listener) const {
  for (int i = 0; i < subscriptions_.count(); ++i) {
    if (subscriptions_.at(i)->listener == listener) return true;
  }
  return false;
}
