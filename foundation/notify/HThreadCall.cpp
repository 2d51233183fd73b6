/*
 * Moves work to another thread: invoke only queues a clone of the inner call, through
 * HThreadCallQueues when there is a target and through HUiCallQueue otherwise. The call therefore
 * runs later and its result never comes back to the invoker.
 */
#include "foundation/notify/HThreadCall.h"

#include "foundation/notify/HThreadCallQueues.h"
#include "foundation/notify/HUiCallQueue.h"
#include "foundation/process/HThread.h"

HThreadCall::HThreadCall(HThread* target, HCallback* inner) : target_(target), inner_(inner) {
  if (target_) target_->addRef();
}

HThreadCall::~HThreadCall() {
  delete inner_;
  if (target_) target_->release();
}

int HThreadCall::invoke() {
  // The queue takes ownership of the copy, so this object keeps its inner call and can be invoked
  // again.
  HCallback* copy = inner_ ? inner_->clone() : nullptr;
  if (!copy) return 0;
  if (target_) {
    HThreadCallQueues::instance().post(target_, copy);
  } else {
    HUiCallQueue::instance().post(copy);
  }
  return 0;
}

HCallback* HThreadCall::clone() const { return new HThreadCall(target_, inner_ ? inner_->clone() : nullptr); }

HThreadCallFactory::HThreadCallFactory(HThread* target, HCallFactory* inner) : target_(target), inner_(inner) {
  if (target_) target_->addRef();
}

HThreadCallFactory::~HThreadCallFactory() {
  delete inner_;
  if (target_) target_->release();
}

HCallback* HThreadCallFactory::makeCall(void* argument) {
  return new HThreadCall(target_, inner_ ? inner_->makeCall(argument) : nullptr);
}
