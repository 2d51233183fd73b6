/*
 * Keeps a listener's two arrays of notifiers and empties them on destruction: each unlink or
 * unsubscribe call takes this notifier out of its array, which is what ends the loops.
 */
#include "foundation/notify/HListener.h"

#include "foundation/notify/HNotifier.h"
#include "foundation/notify/postedMessageQueue.h"

HListener::HListener() : linked_(0, 10, 10), subscribed_(0, 10, 10) {}

HListener::~HListener() {
  while (HNotifier* notifier = linked_.at(0)) notifier->unlink(this);
  while (HNotifier* notifier = subscribed_.at(0)) notifier->unsubscribe(this, 0);
  discardPostedMessagesTo(this);
}

int HListener::handleMessage(HMessage*) { return 0; }
