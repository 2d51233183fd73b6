/*
 * Calls forward their stored pointers to a plain function and return its result. Clones copy the
 * pointers, not the targets, which must therefore outlive every clone that is run.
 */
#include "foundation/notify/HCallback.h"

HCallback::~HCallback() = default;

int HNullCall::invoke() { return 0; }

HCallback* HNullCall::clone() const { return new HNullCall; }

int HMethodCallback::invoke() { return function_(argument_); }

HCallback* HMethodCallback::clone() const { return new HMethodCallback(argument_, function_); }

int HBoundFunctionCall::invoke() { return function_(object_, argument_); }

HCallback* HBoundFunctionCall::clone() const { return new HBoundFunctionCall(object_, argument_, function_); }
