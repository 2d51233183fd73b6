#pragma once

#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HListener.h"

class HNotifier;

// A factory whose calls are guarded by the watched notifier; once that
// notifier reports its destruction the factory makes only HNullCalls.
class HGuardedCallFactory : public HCallFactory, public HListener {
 public:
  // Takes ownership of the inner factory and links itself to the watched
  // notifier.
  HGuardedCallFactory(HNotifier* watched, HCallFactory* inner);
  ~HGuardedCallFactory() override;

  HCallback* makeCall(void* argument) override;
  int handleMessage(HMessage* message) override;

  HNotifier* watched() const { return watched_; }

 private:
  HNotifier* watched_;
  HCallFactory* inner_;
};
