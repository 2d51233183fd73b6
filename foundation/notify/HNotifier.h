#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"

class HCallFactory;
class HListener;
class HMessage;

// One subscription: messages of one type reach the listener as calls made
// by the factory, run later from the deferred calls. Owns the factory.
struct HSubscription {
  HSubscription(HListener* l, std::uint32_t type, HCallFactory* f) : listener(l), messageType(type), factory(f) {}
  ~HSubscription();
  HSubscription(const HSubscription&) = delete;
  HSubscription& operator=(const HSubscription&) = delete;

  HListener* listener;
  std::uint32_t messageType;
  HCallFactory* factory;
};

// Hands messages to its linked listeners, at once (broadcast) or later from
// the message loop (post), and turns messages into deferred calls for its
// subscribers. Windows, forms, documents and the program have it as a
// virtual base. Single-threaded: it belongs to the user-interface thread.
class HNotifier {
 public:
  HNotifier();
  // Sends kNotifyDestroyed to every linked listener before unlinking any of
  // them, drops every subscription and deletes this notifier's messages still
  // waiting in the posted queue.
  virtual ~HNotifier();
  HNotifier(const HNotifier&) = delete;
  HNotifier& operator=(const HNotifier&) = delete;

  // Links the listener unless it is linked; a listener is held at most once.
  virtual void link(HListener* listener);
  void unlink(HListener* listener);
  bool isLinked(const HListener* listener) const { return listeners_.indexOf(listener) >= 0; }

  // Delivers the message now to every linked listener in link order, once
  // each. Handlers may unlink or destroy listeners, themselves included: a
  // listener unlinked before its turn is skipped and the others still hear
  // the message; a listener linked by a handler hears it too. The caller
  // keeps the message.
  void broadcast(HMessage* message);
  // Queues a clone of the message for every linked listener, then asks the
  // deferred calls for one run of deliverPostedMessages. The caller keeps the
  // message.
  void post(const HMessage* message);

  // The notifier takes ownership of the factory.
  void subscribe(HListener* listener, std::uint32_t messageType, HCallFactory* factory);
  // Type 0 removes all of the listener's subscriptions on this notifier.
  void unsubscribe(HListener* listener, std::uint32_t messageType);
  // Takes ownership of the message, gives it this notifier as its source and
  // schedules, as one deferred call list, the call of every matching
  // subscription (in subscription order, the skipped listener left out) and
  // then the deletion of the message. The calls are made now and run later.
  void postToSubscribers(HMessage* message, HListener* skipped);

  // The linked listeners, in link order.
  const HPtrArray<HListener>& listeners() const { return listeners_; }
  const HPtrArray<HSubscription>& subscriptions() const { return subscriptions_; }

 private:
  bool holdsSubscriptionOf(const HListener* listener) const;

  HPtrArray<HListener> listeners_;
  HPtrArray<HSubscription> subscriptions_;
};
