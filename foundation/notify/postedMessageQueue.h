#pragma once

class HListener;
class HMessage;
class HNotifier;

// The process-wide queue of posted messages. An entry owns its message until
// the message is delivered or its listener or notifier is destroyed.
struct HPostedMessage {
  HNotifier* notifier;
  HListener* listener;
  HMessage* message;
};

// Delivers and deletes queued messages, first in first out, until the queue
// is empty; messages posted by a handler are delivered in the same run. Each
// entry leaves the queue before its handler runs, so a listener may destroy
// itself while handling.
void deliverPostedMessages();
int postedMessageCount();

// Used by HNotifier and HListener.
void queuePostedMessage(HNotifier* notifier, HListener* listener, HMessage* message);
void discardPostedMessagesFrom(const HNotifier* notifier);
void discardPostedMessagesTo(const HListener* listener);
