#include "foundation/notify/HNotifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HCallback.h"
#include "foundation/notify/HListener.h"
#include "foundation/notify/HMessage.h"
#include "foundation/notify/HNotifyMessage.h"
#include "foundation/notify/deferredCallHook.h"
#include "foundation/notify/postedMessageQueue.h"

namespace {
// Points at the current scope's log and is null between tests. Recorders and recording calls write
// through it unchecked, so they may run only while a NotifyScope exists.
std::vector<std::string>* journal = nullptr;

// Writes "name:code" of every notify message it receives into the journal
// and then runs its reaction, if any.
struct Recorder : HListener {
  explicit Recorder(std::string n) : name(std::move(n)) {}
  int handleMessage(HMessage* message) override {
    std::string entry = name + ":";
    // Other message types leave just the name and colon: a CountedMessage heard by "a" is logged
    // as "a:".
    if (message->type == kNotifyMessageType) entry += std::to_string(static_cast<HNotifyMessage*>(message)->code);
    journal->push_back(entry);
    // Must stay the last use of this object before the return, since a reaction may delete the
    // recorder.
    if (reaction) reaction(message);
    return 0;
  }
  std::string name;
  std::function<void(HMessage*)> reaction;
};

// A message whose copies are counted, so that tests see which were deleted.
struct CountedMessage : HMessage {
  static int alive;
  CountedMessage() : HMessage(0x7001) { ++alive; }
  // Clones come through here, so without this increment the destructor would count them down below
  // zero.
  CountedMessage(const CountedMessage& other) : HMessage(other) { ++alive; }
  ~CountedMessage() override { --alive; }
  HMessage* clone() const override { return new CountedMessage(*this); }
};
int CountedMessage::alive = 0;

// Stands in for the deferred-call queue: collects the calls and runs them
// first in first out, as the message loop would.
std::vector<HCallback*> deferred;
void collectDeferred(HCallback* call) { deferred.push_back(call); }
void runDeferred() {
  while (!deferred.empty()) {
    HCallback* call = deferred.front();
    // The call leaves the queue before it runs, because it may itself defer more calls, which
    // changes the vector.
    deferred.erase(deferred.begin());
    call->invoke();
    delete call;
  }
}

// Every test runs inside one scope: the stand-in deferred queue is
// installed, and at the end everything scheduled has run and no counted
// message is left alive.
struct NotifyScope {
  NotifyScope() {
    heard.clear();
    journal = &heard;
    CountedMessage::alive = 0;
    // Remembers the hook in force before, so that the destructor can put it back.
    previousHook = setDeferredCallHook(&collectDeferred);
  }
  // The scope is the first local of a test and is therefore destroyed last. Messages on the test's
  // stack are already gone by now, so the expected count is zero, not one. The journal is cleared
  // at the very end because the two runs above it may still write entries.
  ~NotifyScope() {
    runDeferred();
    // Covers tests that remove the hook: their posted messages have no deferred call to wake them.
    deliverPostedMessages();
    // Give the process's deferred calls their hook back.
    setDeferredCallHook(previousHook);
    EXPECT_EQ(CountedMessage::alive, 0);
    journal = nullptr;
  }
  HDeferredCallHook previousHook;
  std::vector<std::string> heard;
};

using Log = std::vector<std::string>;
}  // namespace

TEST(HNotifier, LinksAreRecordedOnceOnBothSides) {
  NotifyScope scope;
  HNotifier notifier;
  Recorder a("a");
  notifier.link(&a);
  // The repeated link must add nothing on either side, so both counts stay at 1.
  notifier.link(&a);
  EXPECT_EQ(notifier.listeners().count(), 1);
  EXPECT_EQ(a.linkedNotifiers().count(), 1);

  Recorder stranger("s");
  // Unlinking a listener that was never linked must leave the existing link alone.
  notifier.unlink(&stranger);
  EXPECT_EQ(notifier.listeners().count(), 1);

  notifier.unlink(&a);
  EXPECT_EQ(notifier.listeners().count(), 0);
  EXPECT_EQ(a.linkedNotifiers().count(), 0);
}

TEST(HNotifier, BroadcastReachesListenersInLinkOrderAtOnce) {
  NotifyScope scope;
  auto& heard = scope.heard;
  HNotifier notifier;
  Recorder a("a"), b("b");
  // Linked in reverse of the names, so that the expected order can come only from linking.
  notifier.link(&b);
  notifier.link(&a);
  HNotifyMessage changed(kNotifyChanged, &notifier);
  notifier.broadcast(&changed);
  EXPECT_EQ(heard, (Log{"b:5", "a:5"}));
  // Broadcast passes the message straight to the listeners and leaves nothing in the posted queue.
  EXPECT_EQ(postedMessageCount(), 0);
}

TEST(HNotifier, BroadcastSurvivesListenersUnlinkingDuringDelivery) {
  NotifyScope scope;
  auto& heard = scope.heard;
  // Each case: which listener reacts, and how; who must still hear it.
  struct Case {
    const char* what;
    // Called after the three recorders are linked as a, b, c and before the broadcast; it sets
    // reactions and may change links.
    std::function<void(HNotifier&, Recorder* [3])> arrange;
    Log expected;
  };
  const Case cases[] = {
      {"first unlinks itself",
       [](HNotifier& n, Recorder* r[3]) { r[0]->reaction = [&n, r](HMessage*) { n.unlink(r[0]); }; },
       {"a:5", "b:5", "c:5"}},
      {"first unlinks the second",
       [](HNotifier& n, Recorder* r[3]) { r[0]->reaction = [&n, r](HMessage*) { n.unlink(r[1]); }; },
       {"a:5", "c:5"}},
      {"second unlinks the first",
       [](HNotifier& n, Recorder* r[3]) { r[1]->reaction = [&n, r](HMessage*) { n.unlink(r[0]); }; },
       {"a:5", "b:5", "c:5"}},
      {"first destroys itself",
       [](HNotifier&, Recorder* r[3]) {
         r[0]->reaction = [r](HMessage*) {
           // Nothing of the lambda may be read once its owner is gone.
           Recorder* self = r[0];
           // Cleared before the delete, so that the clean-up loop at the end of the case finds
           // null and does not delete the recorder twice.
           r[0] = nullptr;
           delete self;
         };
       },
       {"a:5", "b:5", "c:5"}},
      {"first destroys the third",
       [](HNotifier&, Recorder* r[3]) {
         // The third has not been reached yet, so its destruction must take it out of the running
         // broadcast: the log ends after "b:5".
         r[0]->reaction = [r](HMessage*) {
           delete r[2];
           r[2] = nullptr;
         };
       },
       {"a:5", "b:5"}},
      {"second unlinks and relinks the first",
       [](HNotifier& n, Recorder* r[3]) {
         // The first has already heard the message. Linking it again during delivery must not
         // bring it a second "a:5", nor keep the third from its turn.
         r[1]->reaction = [&n, r](HMessage*) {
           n.unlink(r[0]);
           n.link(r[0]);
         };
       },
       {"a:5", "b:5", "c:5"}},
      {"first links a newcomer",
       [](HNotifier& n, Recorder* r[3]) {
         // The newcomer is c, unlinked again by the line below before the broadcast starts. Linked
         // during delivery, it still hears the same message, as the last one.
         r[0]->reaction = [&n, r](HMessage*) { n.link(r[2]); };
         n.unlink(r[2]);
       },
       {"a:5", "b:5", "c:5"}},
  };
  for (const Case& c : cases) {
    heard.clear();
    HNotifier notifier;
    Recorder* r[3] = {new Recorder("a"), new Recorder("b"), new Recorder("c")};
    for (Recorder* listener : r) notifier.link(listener);
    c.arrange(notifier, r);
    HNotifyMessage changed(kNotifyChanged, &notifier);
    notifier.broadcast(&changed);
    EXPECT_EQ(heard, c.expected) << c.what;
    // Deleting null does nothing, which covers the recorders that a reaction has already
    // destroyed.
    for (Recorder* listener : r) delete listener;
  }
}

TEST(HNotifier, PostDeliversClonesLaterInPostOrder) {
  NotifyScope scope;
  auto& heard = scope.heard;
  HNotifier notifier;
  Recorder a("a"), b("b");
  notifier.link(&a);
  notifier.link(&b);
  HNotifyMessage resized(kNotifyResized, &notifier);
  HNotifyMessage moved(kNotifyMoved, &notifier);
  notifier.post(&resized);
  // The same operation started from the message; it must end up in the same queue, behind the
  // earlier post.
  moved.postTo(&notifier);
  EXPECT_TRUE(heard.empty());
  // Two messages for two listeners make four queued clones, but just one wake-up is deferred per
  // post.
  EXPECT_EQ(postedMessageCount(), 4);
  ASSERT_EQ(deferred.size(), 2u);

  // The first wake-up delivers everything; the second finds nothing.
  HCallback* first = deferred[0];
  // Taken out by hand, so that runDeferred below does not invoke and delete the same call again.
  deferred.erase(deferred.begin());
  first->invoke();
  delete first;
  // Ordered by message first and then by link order: both listeners get the resize (2) before
  // either gets the move (3).
  EXPECT_EQ(heard, (Log{"a:2", "b:2", "a:3", "b:3"}));
  runDeferred();
  EXPECT_EQ(heard.size(), 4u);
  EXPECT_EQ(resized.code, kNotifyResized);
}

TEST(HNotifier, PostWithoutListenersStillSchedulesOneWakeUp) {
  NotifyScope scope;
  HNotifier notifier;
  CountedMessage message;
  notifier.post(&message);
  // One clone is queued per listener, so with no listeners the queue stays empty although the
  // wake-up is still deferred.
  EXPECT_EQ(postedMessageCount(), 0);
  EXPECT_EQ(deferred.size(), 1u);
}

TEST(HNotifier, PostedMessagesWaitWithoutDeferredCalls) {
  NotifyScope scope;
  auto& heard = scope.heard;
  // With no hook a post has nothing to wake it, so the messages stay queued until
  // deliverPostedMessages is called directly. The scope's destructor restores the earlier hook.
  setDeferredCallHook(nullptr);
  HNotifier notifier;
  Recorder a("a");
  notifier.link(&a);
  CountedMessage message;
  notifier.post(&message);
  notifier.post(&message);
  EXPECT_EQ(postedMessageCount(), 2);
  // The original on the stack plus one clone for each of the two posts; delivery deletes the
  // clones and leaves 1.
  EXPECT_EQ(CountedMessage::alive, 3);
  deliverPostedMessages();
  EXPECT_EQ(heard, (Log{"a:", "a:"}));
  EXPECT_EQ(CountedMessage::alive, 1);
}

TEST(HNotifier, DestroyedListenerLosesItsPendingMessagesOnly) {
  NotifyScope scope;
  auto& heard = scope.heard;
  HNotifier notifier;
  Recorder* a = new Recorder("a");
  Recorder b("b");
  notifier.link(a);
  notifier.link(&b);
  CountedMessage message;
  notifier.post(&message);
  // Takes the clone waiting for a along with it. Of three live messages, two remain: the original
  // and the clone for b.
  delete a;
  EXPECT_EQ(postedMessageCount(), 1);
  EXPECT_EQ(CountedMessage::alive, 2);
  runDeferred();
  EXPECT_EQ(heard, (Log{"b:"}));
}

TEST(HNotifier, ListenerMayDestroyItselfWhileHandlingAPostedMessage) {
  NotifyScope scope;
  auto& heard = scope.heard;
  HNotifier notifier;
  Recorder* a = new Recorder("a");
  Recorder b("b");
  notifier.link(a);
  notifier.link(&b);
  // The two posts queue entries for a, b, a, b. The first delivery destroys a, so its second entry
  // must vanish while both for b still arrive, giving "a:", "b:", "b:".
  a->reaction = [a](HMessage*) { delete a; };
  CountedMessage message;
  notifier.post(&message);
  notifier.post(&message);
  runDeferred();
  EXPECT_EQ(heard, (Log{"a:", "b:", "b:"}));
}

TEST(HNotifier, MessagesPostedByAHandlerArriveInTheSameRun) {
  NotifyScope scope;
  auto& heard = scope.heard;
  HNotifier notifier;
  Recorder a("a");
  notifier.link(&a);
  bool reposted = false;
  a.reaction = [&](HMessage*) {
    // The handler also hears the message it posts itself; without this flag it would post again on
    // each delivery and the run would not end.
    if (reposted) return;
    reposted = true;
    HNotifyMessage closing(kNotifyClosing, &notifier);
    notifier.post(&closing);
  };
  HNotifyMessage activated(kNotifyActivated, &notifier);
  notifier.post(&activated);
  // A single run delivers both: the activation (4) and then the closing message (7) queued while
  // the first was being handled.
  deliverPostedMessages();
  EXPECT_EQ(heard, (Log{"a:4", "a:7"}));
}

TEST(HNotifier, DestructionNotifiesEveryListenerBeforeUnlinking) {
  NotifyScope scope;
  auto& heard = scope.heard;
  Recorder a("a"), b("b");
  HNotifier* notifier = new HNotifier;
  notifier->link(&a);
  notifier->link(&b);
  std::vector<int> linkedWhenTold;
  HNotifier* sender = nullptr;
  auto note = [&](HMessage* m) {
    // Reads the listener count in the middle of the destructor. Seeing 2 both times shows that no
    // listener is unlinked until the last one has been told.
    linkedWhenTold.push_back(notifier->listeners().count());
    // The cast holds because the destruction notice is the only message that arrives here; the
    // posted CountedMessage is dropped undelivered.
    sender = static_cast<HNotifyMessage*>(m)->sender;
  };
  a.reaction = note;
  b.reaction = note;
  CountedMessage message;
  notifier->post(&message);
  delete notifier;
  EXPECT_EQ(heard, (Log{"a:1", "b:1"}));
  EXPECT_EQ(linkedWhenTold, (std::vector<int>{2, 2}));
  // Compares the pointer value only; the notifier is already deleted and must not be dereferenced.
  EXPECT_EQ(sender, notifier);
  EXPECT_EQ(a.linkedNotifiers().count(), 0);
  EXPECT_EQ(b.linkedNotifiers().count(), 0);
  EXPECT_EQ(postedMessageCount(), 0);
  // What is left is the original on the stack; both queued clones went with the notifier.
  EXPECT_EQ(CountedMessage::alive, 1);
}

namespace {
// Records every call it makes: "name:type" when the call runs.
struct RecordingFactory : HCallFactory {
  explicit RecordingFactory(std::string n) : name(std::move(n)) {}
  struct Call : HCallback {
    // Keeps the bare message pointer without owning it, so the message must still exist when
    // invoke reads its type.
    Call(std::string n, HMessage* m) : name(std::move(n)), message(m) {}
    int invoke() override {
      journal->push_back(name + ":" + std::to_string(message->type));
      return 0;
    }
    HCallback* clone() const override { return new Call(name, message); }
    std::string name;
    HMessage* message;
  };
  HCallback* makeCall(void* argument) override { return new Call(name, static_cast<HMessage*>(argument)); }
  std::string name;
};
}  // namespace

TEST(HNotifier, UnsubscribeRemovesOneTypeOrAll) {
  NotifyScope scope;
  HNotifier notifier;
  Recorder a("a"), b("b");
  notifier.subscribe(&a, kNotifyMessageType, new RecordingFactory("a"));
  notifier.subscribe(&a, kChangeMessageType, new RecordingFactory("a"));
  notifier.subscribe(&b, kNotifyMessageType, new RecordingFactory("b"));
  // Two subscriptions to one notifier count as a single entry on the listener's side.
  ASSERT_EQ(a.subscribedNotifiers().count(), 1);

  notifier.unsubscribe(&a, kNotifyMessageType);
  EXPECT_EQ(notifier.subscriptions().count(), 2);
  // The entry for the notifier stays as long as one subscription of this listener remains, here
  // the one for change messages.
  EXPECT_EQ(a.subscribedNotifiers().count(), 1);

  notifier.unsubscribe(&a, kChangeMessageType);
  EXPECT_EQ(a.subscribedNotifiers().count(), 0);

  notifier.subscribe(&a, kNotifyMessageType, new RecordingFactory("a"));
  notifier.subscribe(&a, kChangeMessageType, new RecordingFactory("a"));
  // Type 0 stands for every type: both subscriptions of a go at once and the one of b stays.
  notifier.unsubscribe(&a, 0);
  EXPECT_EQ(notifier.subscriptions().count(), 1);
  EXPECT_EQ(a.subscribedNotifiers().count(), 0);
}

TEST(HNotifier, SubscriptionsEndWithEitherSide) {
  NotifyScope scope;
  Recorder* a = new Recorder("a");
  HNotifier* first = new HNotifier;
  HNotifier second;
  first->subscribe(a, kNotifyMessageType, new RecordingFactory("a"));
  second.subscribe(a, kNotifyMessageType, new RecordingFactory("a"));
  // The dying notifier must remove itself from the listener's list, leaving just the second.
  delete first;
  EXPECT_EQ(a->subscribedNotifiers().count(), 1);
  // The other direction: the dying listener must take its subscription out of the notifier that
  // lives on.
  delete a;
  EXPECT_EQ(second.subscriptions().count(), 0);
}

TEST(HNotifier, PostToSubscribersRunsMatchingCallsLaterThenDeletesTheMessage) {
  NotifyScope scope;
  auto& heard = scope.heard;
  HNotifier notifier;
  Recorder a("a"), b("b"), c("c");
  notifier.subscribe(&a, kChangeMessageType, new RecordingFactory("a"));
  notifier.subscribe(&b, kNotifyMessageType, new RecordingFactory("b"));
  notifier.subscribe(&c, kChangeMessageType, new RecordingFactory("c"));
  notifier.subscribe(&b, kChangeMessageType, new RecordingFactory("b"));

  // Created without a source, so that the test can see postToSubscribers fill in the notifier.
  HChangeMessage* change = new HChangeMessage(nullptr);
  // The second argument names a subscriber to leave out. Of the change subscriptions a, c and b,
  // the calls for a and b are made, in the order subscribed.
  notifier.postToSubscribers(change, &c);
  // The message may still be read here because it is deleted only when the deferred list runs.
  EXPECT_EQ(change->source, &notifier);
  EXPECT_TRUE(heard.empty());
  ASSERT_EQ(deferred.size(), 1u);
  runDeferred();
  const std::string changeType = std::to_string(kChangeMessageType);
  EXPECT_EQ(heard, (Log{"a:" + changeType, "b:" + changeType}));

  // Nothing matches: the scheduled list only deletes the message.
  notifier.postToSubscribers(new CountedMessage, nullptr);
  ASSERT_EQ(deferred.size(), 1u);
  // That the message was deleted is checked by the scope, which expects no live CountedMessage at
  // its end.
  runDeferred();
  EXPECT_EQ(heard.size(), 2u);
}

TEST(HNotifier, PostToSubscribersKeepsFieldsThatAreNoSource) {
  NotifyScope scope;
  HNotifier notifier;
  HNotifier other;
  struct Probe : HCallFactory {
    HCallback* makeCall(void* argument) override {
      HNotifyMessage* m = static_cast<HNotifyMessage*>(argument);
      // The fields are copied while the call is being made, which happens inside
      // postToSubscribers, so the test can compare them without running the deferred queue.
      code = m->code;
      sender = m->sender;
      return new HNullCall;
    }
    std::int32_t code = 0;
    HNotifier* sender = nullptr;
  };
  Recorder a("a");
  Probe* probe = new Probe;
  notifier.subscribe(&a, kNotifyMessageType, probe);
  notifier.postToSubscribers(new HNotifyMessage(kNotifyChanged, &other), nullptr);
  EXPECT_EQ(probe->code, kNotifyChanged);
  // The sender set by the caller must survive; it is not replaced by the posting notifier as an
  // empty source in a change message is.
  EXPECT_EQ(probe->sender, &other);
}

TEST(HNotifier, SubscriberCallsAreDroppedWithoutDeferredCalls) {
  NotifyScope scope;
  auto& heard = scope.heard;
  setDeferredCallHook(nullptr);
  HNotifier notifier;
  Recorder a("a");
  notifier.subscribe(&a, 0x7001, new RecordingFactory("a"));
  notifier.postToSubscribers(new CountedMessage, nullptr);
  EXPECT_TRUE(heard.empty());
  // With nowhere to defer to, the message must be deleted before postToSubscribers returns, and
  // the calls made for it never run.
  EXPECT_EQ(CountedMessage::alive, 0);
}
