#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/notify/HListener.h"

class HTimer;
class HWindow;

// Tells windows when the mouse has left them: every 100 ms while any window
// is tracked, each one the cursor is no longer over gets mouseLeft and is
// dropped. A tracked window that is destroyed is dropped too.
class HHoverTracker : public HListener {
 public:
  static HHoverTracker& instance();
  ~HHoverTracker() override;

  void track(HWindow* window);
  // One check of the cursor against the tracked windows.
  void tick();
  bool isTracking(const HWindow* window) const { return windows_.indexOf(window) >= 0; }
  bool hasTimer() const { return timer_ != nullptr; }

  int handleMessage(HMessage* message) override;

 private:
  HHoverTracker() : windows_(0, 10, 10) {}
  void drop(int index);

  HPtrArray<HWindow> windows_;
  // The notifier of each tracked window, kept for comparison once the
  // window is being destroyed.
  HPtrArray<HNotifier> notifiers_;
  HTimer* timer_ = nullptr;
};
