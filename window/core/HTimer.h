#pragma once

class HCallback;

// A periodic call on the user-interface thread, driven by WM_TIMER of the
// main window. Its id is its index in the timer table.
class HTimer {
 public:
  // Takes ownership of the callback.
  HTimer(int intervalMs, HCallback* callback);
  virtual ~HTimer();
  HTimer(const HTimer&) = delete;
  HTimer& operator=(const HTimer&) = delete;

  void fire();
  int id() const { return *id_; }

 private:
  int* id_;
  HCallback* callback_;
  // The window the Windows timer was set on, and the id Windows gave it.
  // Without a window Windows picks its own id instead of ours, so the timer
  // is killed on the window and under the id it was really set with.
  void* window_;
  unsigned long long systemId_;
};
