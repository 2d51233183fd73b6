#pragma once

#include "foundation/datamodel/HMemberLocator.h"

// The locator of a row that shows no object: it reaches no member, so a
// form moves nothing in or out of it.
class HNullLocator : public HMemberLocator {
 public:
  void* locate(void*, int) override { return nullptr; }
  HMemberLocator* clone() const override { return new HNullLocator; }
};
