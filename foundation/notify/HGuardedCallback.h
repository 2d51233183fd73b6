#pragma once

#include "foundation/notify/HCallback.h"
#include "foundation/notify/HListener.h"

class HNotifier;

// A call that stops reaching its target once the watched notifier (usually
// the target itself) reports its destruction; the call object stays valid
// and becomes a no-op.
class HGuardedCallback : public HCallback, public HListener {
 public:
  // Takes ownership of the inner call and links itself to the watched
  // notifier.
  HGuardedCallback(HNotifier* watched, HCallback* inner);
  ~HGuardedCallback() override;

  int invoke() override;
  // A guarded clone of the inner call, or an HNullCall once the watched
  // notifier is gone.
  HCallback* clone() const override;
  int handleMessage(HMessage* message) override;

  HNotifier* watched() const { return watched_; }

 private:
  HNotifier* watched_;
  HCallback* inner_;
};
