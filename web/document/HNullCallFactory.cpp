/*
 * Returns a new HNullCall on each request and leaves the argument untouched.
 */
#include "web/document/HNullCallFactory.h"

#include "foundation/notify/HCallback.h"

HCallback* HNullCallFactory::makeCall(void*) { return new HNullCall; }
