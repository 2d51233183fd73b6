#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "foundation/process/HThread.h"
#include "foundation/process/HThreadOwner.h"
#include "foundation/text/HString.h"

class HCallFactory;
class HMutex;

// What the program says about itself: its name and title, its maker (the
// registry root is "software\<maker>") and its version for the About box.
class HProgramInfo {
 public:
  // A null title is the name; a null maker is "Pelorin".
  explicit HProgramInfo(const char* name, const char* title = nullptr, const char* maker = nullptr);
  ~HProgramInfo();
  HProgramInfo(const HProgramInfo&) = delete;
  HProgramInfo& operator=(const HProgramInfo&) = delete;

  const char* name() const { return name_; }
  const char* title() const { return title_; }
  const char* description() const { return description_; }
  const char* maker() const { return maker_; }
  const char* webAddress() const { return webAddress_; }
  // Major version in the high 16 bits, minor in the low 16 bits.
  std::uint32_t version() const { return version_; }

 private:
  char* name_;
  char* title_;
  char* description_;
  char* maker_;
  char* webAddress_;
  std::uint32_t version_;
};

// The process's root object: it names the program, lists the threads the
// library knows (entry 0 is the main thread) and starts new ones. The last
// program constructed is the current program.
class HProgram : public HThreadOwner {
 public:
  explicit HProgram(const char* name);
  ~HProgram() override;
  HProgram(const HProgram&) = delete;
  HProgram& operator=(const HProgram&) = delete;

  HProgramInfo* info() const { return info_; }
  const HPtrArray<HThread>& threads() const { return threads_; }

  // Starts a thread whose body is factory's call for the new HThread; the
  // factory is deleted. priority: 2 highest, 1 above normal, -1 below
  // normal, -2 lowest, anything else normal. The new thread, or null.
  HThread* startThread(HCallFactory* factory, int priority);
  // The listed thread that is calling, null for threads the library did not
  // start or list.
  HThread* currentThread();
  int currentThreadNumber();

  // A negative time-out waits forever. False for a null object.
  static bool wait(const HKernelObject* object, int timeoutMs);
  // True at once for an empty array, else waits forever for all of them.
  static bool waitAll(const HPtrArray<HKernelObject>& objects);
  static void sleep(int ms);
  // Full path of the program file, read into a 1024-character buffer.
  static HString modulePath();

 private:
  friend class HThread;
  // "HTHREADMUTEX", guarding every thread list and the thread counter; made
  // by the first thread start, null before.
  static HMutex* threadMutex();
  // Whether a listed started thread has dropped its last reference and is
  // still on its way out of the list.
  bool hasDyingThread();

  HProgramInfo* info_;
  HPtrArray<HThread> threads_;
};

HProgram* currentProgram();
