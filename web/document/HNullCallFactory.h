#pragma once

#include "foundation/notify/HCallFactory.h"

// Makes calls that do nothing, whatever the argument.
class HNullCallFactory : public HCallFactory {
 public:
  HCallback* makeCall(void* argument) override;
};
