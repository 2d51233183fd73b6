#include "foundation/notify/postedMessageQueue.h"

#include <deque>

#include "foundation/notify/HListener.h"
#include "foundation/notify/HMessage.h"

namespace {
// The queue is reached through a plain pointer made on first use, so that
// listeners and notifiers destroyed at exit after the queue's own teardown
// (static objects of other files) find no queue instead of a dead one.
std::deque<HPostedMessage>* queue = nullptr;

std::deque<HPostedMessage>& theQueue() {
  if (!queue) queue = new std::deque<HPostedMessage>;
  return *queue;
}

template <typename Match>
void discardMatching(Match match) {
  if (!queue) return;
  // Collect first: deleting a message runs its destructor, which must not
  // see the queue half edited.
  std::deque<HMessage*> dropped;
  for (auto it = queue->begin(); it != queue->end();) {
    if (match(*it)) {
      dropped.push_back(it->message);
      it = queue->erase(it);
    } else {
      ++it;
    }
  }
  for (HMessage* message : dropped) delete message;
}

// Deletes the messages that were never delivered when the process ends.
struct QueueTeardown {
  ~QueueTeardown() {
    std::deque<HPostedMessage>* dying = queue;
    queue = nullptr;
    if (!dying) return;
    for (HPostedMessage& entry : *dying) delete entry.message;
    delete dying;
  }
} teardown;
}  // namespace

void deliverPostedMessages() {
  while (queue && !queue->empty()) {
    HPostedMessage entry = queue->front();
    queue->pop_front();
    entry.listener->handleMessage(entry.message);
    delete entry.message;
  }
}

int postedMessageCount() { return queue ? static_cast<int>(queue->size()) : 0; }

void queuePostedMessage(HNotifier* notifier, HListener* listener, HMessage* message) {
  theQueue().push_back({notifier, listener, message});
}

void discardPostedMessagesFrom(const HNotifier* notifier) {
  discardMatching([notifier](const HPostedMessage& entry) { return entry.notifier == notifier; });
}

void discardPostedMessagesTo(const HListener* listener) {
  discardMatching([listener](const HPostedMessage& entry) { return entry.listener == listener; });
}
