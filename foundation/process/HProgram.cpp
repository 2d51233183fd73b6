#include "foundation/process/HProgram.h"

#include <atomic>
#include <vector>

#include "foundation/io/HRegistry.h"
#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HCallback.h"
#include "foundation/process/HMutex.h"
#include "foundation/text/heapStrings.h"

namespace {
constexpr const char* kDefaultMaker = "Pelorin";
constexpr const char* kMakerWebAddress = "http://www.pelorin.com";
constexpr std::uint32_t kInitialVersion = 1;
constexpr const char* kThreadMutexName = "HTHREADMUTEX";
constexpr int kThreadListCapacity = 10;
constexpr int kThreadListGrowBy = 10;

std::atomic<HProgram*> current{nullptr};
// Threads started after the mutex exists see it through the thread start.
std::atomic<HMutex*> threadListMutex{nullptr};
int threadCounter = 0;

int windowsPriorityLevel(int priority) {
  switch (priority) {
    case 1:
    case 2:
    case -2:
    case -1: return priority;
    default: return 0;
  }
}
}  // namespace

HProgramInfo::HProgramInfo(const char* name, const char* title, const char* maker)
    : name_(strDup(name)),
      title_(strDup(title ? title : name)),
      description_(nullptr),
      maker_(strDup(maker ? maker : kDefaultMaker)),
      webAddress_(strDup(kMakerWebAddress)),
      version_(kInitialVersion) {}

HProgramInfo::~HProgramInfo() {
  delete[] name_;
  delete[] title_;
  delete[] description_;
  delete[] maker_;
  delete[] webAddress_;
}

HProgram* currentProgram() { return current.load(std::memory_order_acquire); }

namespace {
// The registry's root is the current program's maker.
const char* currentMaker() {
  HProgram* program = currentProgram();
  return program && program->info() ? program->info()->maker() : nullptr;
}
}  // namespace

HMutex* HProgram::threadMutex() { return threadListMutex.load(std::memory_order_acquire); }

HProgram::HProgram(const char* name)
    : info_(new HProgramInfo(name)), threads_(0, kThreadListCapacity, kThreadListGrowBy) {
  current.store(this, std::memory_order_release);
  HRegistry::setMakerSource(&currentMaker);
  HThread::Record record;
  if (hthread_platform::recordCurrentThread(record)) {
    HThread* mainThread = new HThread(nullptr);
    mainThread->number_ = 0;
    mainThread->record_ = new HThread::Record(record);
    // The program holds the main thread's entry, so a cross-thread call to
    // the main thread cannot release it out of the list.
    mainThread->addRef();
    threads_.add(mainThread);
  }
}

HProgram::~HProgram() {
  delete info_;
  info_ = nullptr;
  // Threads end and delete themselves while this runs, so the list is read
  // under the thread mutex and each thread is held while it is terminated.
  // A thread already being deleted is not terminated half way through its
  // deletion; it is waited for instead, since it still takes the thread
  // mutex and this list to leave it.
  HMutex* mutex = threadMutex();
  std::vector<HThread*> others;
  if (mutex) mutex->lock();
  for (int i = 1; i < threads_.count(); ++i) {
    if (threads_.at(i)->addRefUnlessDying()) others.push_back(threads_.at(i));
  }
  if (mutex) mutex->unlock();
  for (HThread* thread : others) {
    thread->terminate();
    thread->release();
  }
  while (mutex && hasDyingThread()) sleepMilliseconds(1);
  // Dropping the program's reference to the main thread's entry closes the
  // handle duplicated for it.
  HThread* first = threads_.at(0);
  if (first && first->number() == 0) first->release();
  delete threadListMutex.exchange(nullptr, std::memory_order_acq_rel);
  // A program that is gone must not stay reachable as the current one.
  HProgram* self = this;
  current.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

bool HProgram::hasDyingThread() {
  HMutex* mutex = threadMutex();
  if (mutex) mutex->lock();
  bool dying = false;
  for (int i = 1; i < threads_.count() && !dying; ++i) dying = threads_.at(i)->references() < 1;
  if (mutex) mutex->unlock();
  return dying;
}

HThread* HProgram::startThread(HCallFactory* factory, int priority) {
  if (!threadMutex()) {
    // Two first starts at once make one mutex each; the loser's goes.
    HMutex* fresh = new HMutex(kThreadMutexName, -1);
    HMutex* expected = nullptr;
    if (!threadListMutex.compare_exchange_strong(expected, fresh, std::memory_order_acq_rel)) delete fresh;
  }
  HThread* thread = new HThread(nullptr);
  thread->body_ = factory ? factory->makeCall(thread) : nullptr;
  delete factory;
  HThread::Record record;
  if (!hthread_platform::createSuspended(thread, &HThread::run, record)) {
    delete thread;
    return nullptr;
  }
  thread->record_ = new HThread::Record(record);
  HMutex* mutex = threadMutex();
  mutex->lock();
  threads_.add(thread);
  thread->addRef();
  thread->number_ = ++threadCounter;
  mutex->unlock();
  // The priority is set while the thread still waits: once resumed, a short
  // body may end and free its record before this line would run.
  hthread_platform::setPriority(record, windowsPriorityLevel(priority));
  hthread_platform::resume(record);
  return thread;
}

HThread* HProgram::currentThread() {
  const std::uint32_t id = hthread_platform::currentThreadId();
  HMutex* mutex = threadMutex();
  if (mutex) mutex->lock();
  HThread* found = nullptr;
  for (int i = 0; i < threads_.count() && !found; ++i) {
    HThread* thread = threads_.at(i);
    if (thread && thread->record_ && thread->record_->threadId == id) found = thread;
  }
  if (mutex) mutex->unlock();
  return found;
}

int HProgram::currentThreadNumber() {
  HThread* thread = currentThread();
  return thread ? thread->number() : -1;
}

bool HProgram::wait(const HKernelObject* object, int timeoutMs) {
  return object && waitForKernelHandle(object->handle(), timeoutMs);
}

bool HProgram::waitAll(const HPtrArray<HKernelObject>& objects) {
  if (objects.count() == 0) return true;
  std::vector<HKernelHandle> handles;
  for (int i = 0; i < objects.count(); ++i) handles.push_back(objects.at(i) ? objects.at(i)->handle() : nullptr);
  return waitForAllKernelHandles(handles.data(), static_cast<int>(handles.size()));
}

void HProgram::sleep(int ms) { sleepMilliseconds(ms); }
