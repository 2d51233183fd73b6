#include "foundation/process/HBackgroundTask.h"

#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HCallback.h"

HBackgroundTask::HBackgroundTask(const HString& name, HCallFactory* task) : name_(name), task_(task) {}

HBackgroundTask::~HBackgroundTask() {
  // The factory and the name must outlive a thread that still runs the task.
  stop(-1);
  delete task_;
}

HString& HBackgroundTask::name(HString& out) {
  out = name_;
  return out;
}

void HBackgroundTask::run() {
  {
    Guard guard(*this);
    // A stop asked for before the task began leaves it unstarted.
    if (stopping()) return;
    state_ = kRunning;
  }
  if (!task_) return;
  HCallback* call = task_->makeCall(this);
  if (call) call->invoke();
  delete call;
}
