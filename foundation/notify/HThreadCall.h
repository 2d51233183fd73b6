#pragma once

#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HCallback.h"

class HThread;

// A call that, when invoked, hands a clone of its inner call to another
// thread: to the target thread's call queue, or without a target to the
// user-interface thread. Holds a reference to the target while it lives.
class HThreadCall : public HCallback {
 public:
  // Takes ownership of the inner call.
  HThreadCall(HThread* target, HCallback* inner);
  ~HThreadCall() override;
  HThreadCall(const HThreadCall&) = delete;
  HThreadCall& operator=(const HThreadCall&) = delete;

  int invoke() override;
  HCallback* clone() const override;

  HThread* target() const { return target_; }
  HCallback* inner() const { return inner_; }

 private:
  HThread* target_;
  HCallback* inner_;
};

// Makes thread calls for one target from the calls of an inner factory.
class HThreadCallFactory : public HCallFactory {
 public:
  // Takes ownership of the inner factory.
  HThreadCallFactory(HThread* target, HCallFactory* inner);
  ~HThreadCallFactory() override;
  HThreadCallFactory(const HThreadCallFactory&) = delete;
  HThreadCallFactory& operator=(const HThreadCallFactory&) = delete;

  HCallback* makeCall(void* argument) override;

 private:
  HThread* target_;
  HCallFactory* inner_;
};
