/*
 * Passes calls from any thread to the deferred calls in two steps: post stores the call and sends
 * a message, and drain moves everything waiting across. Nothing here invokes a call.
 */
#include "foundation/notify/HUiCallQueue.h"

#include <cstdint>

#include "foundation/notify/HCallback.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/callQueueMessages.h"
#include "foundation/text/HStringBuilder.h"

namespace {
// "HTPC_%X" of the queue's address (its low 32 bits on a 64-bit build).
HString lockName(const void* queue) {
  HStringBuilder builder;
  formatString(builder, "HTPC_%X", static_cast<int>(reinterpret_cast<std::uintptr_t>(queue)));
  return builder.toString();
}
}  // namespace

HUiCallRecord::~HUiCallRecord() { delete call_; }

HUiCallQueue::HUiCallQueue() : lock_(lockName(this).text(), -1), pending_(HPtrArrayBase::kOwning, 10, 10) {}

HUiCallQueue& HUiCallQueue::instance() {
  // Never destroyed: worker threads may post while statics go at exit.
  static HUiCallQueue* queue = new HUiCallQueue;
  return *queue;
}

void HUiCallQueue::post(HCallback* call) {
  lock_.lock();
  pending_.add(new HUiCallRecord(call));
  // One message is posted per call, yet a single drain empties the queue, so a later message may
  // find nothing to move.
  postCallQueueMessage(kRunThreadCallsMessage);
  lock_.unlock();
}

void HUiCallQueue::drain() {
  lock_.lock();
  while (pending_.count() > 0) {
    HUiCallRecord* record = pending_.removeAt(0);
    // The record deletes its own call just below, so the deferred calls need a clone; a null call
    // is dropped.
    if (record->call()) HDeferredCalls::instance().add(record->call()->clone());
    delete record;
  }
  lock_.unlock();
}

int HUiCallQueue::pendingCount() {
  lock_.lock();
  int count = pending_.count();
  lock_.unlock();
  return count;
}
