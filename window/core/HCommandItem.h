#pragma once

#include "foundation/notify/HNotifier.h"

class HCallback;

// A command a user can choose, in a menu or on a tool bar: it owns the call
// that carries the command out and can be greyed where it is shown. Its
// listeners hear kNotifyDestroyed when it goes.
class HCommandItem : public virtual HNotifier {
 public:
  // Takes ownership of the call (may be null).
  explicit HCommandItem(HCallback* call) : call_(call) {}
  ~HCommandItem() override;
  HCommandItem(const HCommandItem&) = delete;
  HCommandItem& operator=(const HCommandItem&) = delete;

  virtual void setDisabled(int disabled) = 0;

  // Runs the call; 0 without one.
  int run();
  HCallback* call() const { return call_; }

 private:
  HCallback* call_;
};
