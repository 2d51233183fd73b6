#pragma once

#include <atomic>
#include <cstdint>

#include "foundation/process/HKernelObject.h"

class HCallback;

// A thread the library knows: the main thread, listed by HProgram, or one it
// started with HProgram::startThread. A started thread is kept alive by its
// own run and by every holder's reference; the last release deletes it.
class HThread : public HKernelObject {
 public:
  struct Record {
    HKernelHandle handle;
    std::uint32_t threadId;
  };

  // Takes ownership of the body (null for the main thread).
  explicit HThread(HCallback* body);
  ~HThread() override;
  HThread(const HThread&) = delete;
  HThread& operator=(const HThread&) = delete;

  void addRef() { references_.fetch_add(1, std::memory_order_relaxed); }
  // Deletes the thread when the count falls below 1.
  void release();
  // Ends the thread with exit code 0; drops the run's reference in its place.
  // False without a record or when the system refused.
  bool terminate();

  HKernelHandle handle() const override { return record_ ? record_->handle : nullptr; }
  // -1 until listed, 0 for the main thread, then 1, 2, 3 ... in start order.
  int number() const { return number_; }
  HCallback* body() const { return body_; }
  const Record* record() const { return record_; }
  int references() const { return references_.load(std::memory_order_relaxed); }

 private:
  friend class HProgram;
  // Runs on the new thread: the body, then the run's release.
  static void run(HThread* thread);
  // The run holds one reference until it ends; whichever of the run's end
  // and terminate comes first drops it, so it is never dropped twice.
  void dropRunReference();
  // A reference for a holder that found the thread in the program's list:
  // false once the count has reached 0, when the thread is being deleted
  // and only leaves the list at the end of its deletion.
  bool addRefUnlessDying();

  HCallback* body_;
  int number_ = -1;
  Record* record_ = nullptr;
  std::atomic<int> references_{0};
  std::atomic<bool> runReferenceDropped_{false};
  // Taken by the one terminate call that may free the record.
  std::atomic<bool> terminating_{false};
};

// The thread primitives of the platform, used by HThread and HProgram.
namespace hthread_platform {
// The system's id of the calling thread.
std::uint32_t currentThreadId();
// A suspended thread that will run entry(thread) once resumed.
bool createSuspended(HThread* thread, void (*entry)(HThread*), HThread::Record& record);
// A handle of the calling thread that other threads can use.
bool recordCurrentThread(HThread::Record& record);
void resume(const HThread::Record& record);
// level: 2 highest, 1 above normal, 0 normal, -1 below normal, -2 lowest.
void setPriority(const HThread::Record& record, int level);
bool terminate(const HThread::Record& record);
void closeHandle(HKernelHandle handle);
}  // namespace hthread_platform
