/*
 * Runs a list of owned calls in order and drops their results, so invoke returns 0 whatever they
 * return.
 */
#include "foundation/notify/HCallList.h"

HCallList::HCallList(HCallback* a, HCallback* b, HCallback* c, HCallback* d, HCallback* e)
    : calls_(HPtrArrayBase::kOwning, 10, 10) {
  for (HCallback* call : {a, b, c, d, e}) {
    if (call) calls_.add(call);
  }
}

HCallList::~HCallList() = default;

HCallList& HCallList::add(HCallback* call) {
  calls_.add(call);
  return *this;
}

int HCallList::invoke() {
  for (int i = 0; i < calls_.count(); ++i) {
    if (HCallback* call = calls_.at(i)) call->invoke();
  }
  return 0;
}

HCallback* HCallList::clone() const {
  HCallList* copy = new HCallList;
  for (int i = 0; i < calls_.count(); ++i) {
    HCallback* call = calls_.at(i);
    // A null entry is kept as null, so positions in the copy match the original.
    copy->add(call ? call->clone() : nullptr);
  }
  return copy;
}
