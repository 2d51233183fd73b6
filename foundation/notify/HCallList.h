#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/notify/HCallback.h"

// A sequence of calls run as one; owns its calls.
class HCallList : public HCallback {
 public:
  // An empty list, then every non-null argument in argument order.
  explicit HCallList(HCallback* a = nullptr, HCallback* b = nullptr, HCallback* c = nullptr, HCallback* d = nullptr,
                     HCallback* e = nullptr);
  ~HCallList() override;
  HCallList& operator=(const HCallList&) = delete;

  // The list takes ownership of the call.
  HCallList& add(HCallback* call);
  // Runs the calls in order. The count is read again at every step, so a
  // call appended by one of the list's own calls runs in the same pass.
  int invoke() override;
  // A new list holding a clone of every call, in order.
  HCallback* clone() const override;

  int count() const { return calls_.count(); }
  HCallback* at(int i) const { return calls_.at(i); }

 private:
  HPtrArray<HCallback> calls_;
};
