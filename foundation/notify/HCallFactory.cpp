/*
 * Each call made combines the factory's fixed object and function with a new argument.
 */
#include "foundation/notify/HCallFactory.h"

#include "foundation/notify/HCallback.h"

HCallFactory::~HCallFactory() = default;

HCallback* HBoundFunctionCallFactory::makeCall(void* argument) {
  return new HBoundFunctionCall(object_, argument, function_);
}
