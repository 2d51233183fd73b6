#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/io/HDataStream.h"
#include "foundation/io/HMemoryStream.h"
#include "foundation/process/HBackgroundProcess.h"
#include "foundation/process/HMutex.h"

// A data stream over a memory stream whose failures and pace a test sets:
// the size it reports, how many bytes a write takes, whether rewind works,
// an endless source, and hooks that run inside every rewind and read.
class ScriptedStream : public HDataStream {
 public:
  explicit ScriptedStream(const std::string& bytes = std::string(), const char* name = "scripted")
      : data_(4096, HString(name)) {
    if (!bytes.empty()) data_.write(bytes.data(), static_cast<int>(bytes.size()));
    data_.rewindData();
  }

  HString& name(HString& out) override { return data_.name(out); }
  int rewind() override {
    if (onRewind) onRewind();
    return rewindWorks ? data_.rewind() : 0;
  }
  int read(void* buffer, int count) override {
    requests.push_back(count);
    if (onRead) onRead(static_cast<int>(requests.size()));
    if (endless) {
      for (int i = 0; i < count; ++i) static_cast<char*>(buffer)[i] = static_cast<char>('a' + i % 26);
      return count;
    }
    return data_.read(buffer, count);
  }
  int write(const void* buffer, int count) override {
    if (writeLimit >= 0 && count > writeLimit) count = writeLimit;
    return count > 0 ? data_.write(buffer, count) : 0;
  }
  int close() override {
    ++closes;
    return 1;
  }
  int size() override { return reportedSize >= 0 ? reportedSize : data_.size(); }
  HString& errorText(HString& out) override {
    out = HString(error.c_str());
    return out;
  }
  int isOpen() override { return 1; }

  std::string contents() const {
    std::string bytes(static_cast<size_t>(data_.contentSize()), '\0');
    data_.copyOut(0, bytes.data(), data_.contentSize());
    return bytes;
  }

  int reportedSize = -1;
  int writeLimit = -1;
  bool rewindWorks = true;
  bool endless = false;
  std::string error;
  std::function<void()> onRewind;
  std::function<void(int readNumber)> onRead;
  std::vector<int> requests;
  int closes = 0;

 private:
  HMemoryStream data_;
};

// Bytes 0, 1, 2 ... 250, 0, 1 ...: no two neighbouring blocks alike.
inline std::string patternBytes(int n) {
  std::string bytes(static_cast<size_t>(n), '\0');
  for (int i = 0; i < n; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(i % 251);
  return bytes;
}

// Whether another thread can take the process's lock at once: a lock left
// held by a failed operation shows here, while the holding thread itself
// would simply take it again.
inline bool lockIsFree(const HBackgroundProcess& process) {
  bool free = false;
  std::thread probe([&] {
    HMutex mutex(HBackgroundProcess::lockName(&process).text(), 0);
    free = mutex.lock();
    if (free) mutex.unlock();
  });
  probe.join();
  return free;
}
