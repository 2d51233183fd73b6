/*
 * Lets a thread run calls that other threads leave for it. A post adds the call to the thread's
 * entry and sets the entry's event; waitAndRun waits if nothing is pending, then takes the whole
 * list and runs it. The mutex covers the entry array and the pending lists. Entries are created on
 * demand and stay until removeThread.
 */
#include "foundation/notify/HThreadCallQueues.h"

#include <cstdint>

#include "foundation/notify/HCallList.h"
#include "foundation/process/HProgram.h"
#include "foundation/process/HSyncEvent.h"
#include "foundation/text/HStringBuilder.h"

namespace {
// "HTCM_%X" of an object's address (its low 32 bits on a 64-bit build).
HString objectName(const void* object) {
  HStringBuilder builder;
  // The cast keeps the low half of a 64-bit address: 0x1A2B3C4D5E6F gives HTCM_3C4D5E6F.
  formatString(builder, "HTCM_%X", static_cast<int>(reinterpret_cast<std::uintptr_t>(object)));
  return builder.toString();
}
}  // namespace

HThreadCallEntry::HThreadCallEntry(HThread* thread)
    : thread_(thread), wakeUp_(new HSyncEvent(objectName(this).text())), pending_(new HCallList) {}

HThreadCallEntry::~HThreadCallEntry() {
  delete wakeUp_;
  delete pending_;
}

// Swapping lists under the lock lets the caller run the old one unlocked while new posts fill the
// fresh one. The caller must delete the list it receives.
HCallList* HThreadCallEntry::takePending() {
  HCallList* taken = pending_;
  pending_ = new HCallList;
  return taken;
}

HThreadCallQueues::HThreadCallQueues() : lock_(objectName(this).text(), -1), entries_(HPtrArrayBase::kOwning, 10, 10) {}

HThreadCallQueues& HThreadCallQueues::instance() {
  // Never destroyed: threads may still end while statics go at exit.
  static HThreadCallQueues* queues = new HThreadCallQueues;
  return *queues;
}

HThreadCallEntry* HThreadCallQueues::find(HThread* thread) const {
  for (int i = 0; i < entries_.count(); ++i) {
    HThreadCallEntry* entry = entries_.at(i);
    // Null is compared like any other key, so all callers passing null share one entry.
    if (entry->thread() == thread) return entry;
  }
  return nullptr;
}

HThreadCallEntry* HThreadCallQueues::findOrCreate(HThread* thread) {
  HThreadCallEntry* entry = find(thread);
  return entry ? entry : entries_.add(new HThreadCallEntry(thread));
}

void HThreadCallQueues::post(HThread* thread, HCallback* call) {
  lock_.lock();
  HThreadCallEntry* entry = findOrCreate(thread);
  entry->pending()->add(call);
  lock_.unlock();
  entry->wakeUp()->set();
}

void HThreadCallQueues::wake(HThread* thread) {
  lock_.lock();
  HThreadCallEntry* entry = findOrCreate(thread);
  lock_.unlock();
  entry->wakeUp()->set();
}

void HThreadCallQueues::removeThread(HThread* thread) {
  lock_.lock();
  if (HThreadCallEntry* entry = find(thread)) entries_.deleteAt(entries_.indexOf(entry));
  lock_.unlock();
}

void HThreadCallQueues::waitAndRun(int timeoutMs) {
  HProgram* program = currentProgram();
  HThread* thread = program ? program->currentThread() : nullptr;
  lock_.lock();
  HThreadCallEntry* entry = findOrCreate(thread);
  const bool nothingPending = entry->pending()->count() == 0;
  lock_.unlock();
  if (nothingPending) HProgram::wait(entry->wakeUp(), timeoutMs);
  lock_.lock();
  // Taken whatever ended the wait: a bare wake can find an empty list, and a call posted since the
  // count was read is included. Calls posted while these run go to the new list and wait for the
  // next waitAndRun.
  HCallList* calls = entry->takePending();
  lock_.unlock();
  calls->invoke();
  delete calls;
}

int HThreadCallQueues::pendingCount(HThread* thread) {
  lock_.lock();
  HThreadCallEntry* entry = find(thread);
  int count = entry ? entry->pending()->count() : 0;
  lock_.unlock();
  return count;
}

bool HThreadCallQueues::hasEntry(HThread* thread) {
  lock_.lock();
  bool found = find(thread) != nullptr;
  lock_.unlock();
  return found;
}
