#pragma once

#include "foundation/containers/HPtrArray.h"

class HMessage;
class HNotifier;

// Receives messages from the notifiers it is linked to. Windows, forms,
// documents and the program have it as a virtual base. Every link is
// recorded on both sides, so destroying either side leaves no dangling
// pointer on the other.
class HListener {
 public:
  HListener();
  // Unlinks from every notifier, drops every subscription held on a notifier
  // and deletes this listener's messages still waiting in the posted queue.
  virtual ~HListener();
  HListener(const HListener&) = delete;
  HListener& operator=(const HListener&) = delete;

  // The result is read by no notifier.
  virtual int handleMessage(HMessage* message);

  // The notifiers this listener is linked to, in link order.
  const HPtrArray<HNotifier>& linkedNotifiers() const { return linked_; }
  // The notifiers on which this listener holds subscriptions.
  const HPtrArray<HNotifier>& subscribedNotifiers() const { return subscribed_; }

 private:
  friend class HNotifier;

  HPtrArray<HNotifier> linked_;
  HPtrArray<HNotifier> subscribed_;
};
