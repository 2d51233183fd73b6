/*
 * Collects messages and one error code for the operation in progress. Both message helpers append
 * to the same buffer, but only fail also sets the code.
 */
#include "dbengine/sql/HSqlContext.h"

#include <cstdarg>

#include "dbengine/storage/HRelationManager.h"

HSqlContext::HSqlContext() = default;

HSqlContext::~HSqlContext() = default;

void HSqlContext::say(const char* english, const char* russian, ...) {
  va_list args;
  va_start(args, russian);
  appendEngineMessage(messages_, english, russian, args);
  va_end(args);
}

int HSqlContext::fail(HEngineError code, const char* english, const char* russian, ...) {
  va_list args;
  va_start(args, russian);
  appendEngineMessage(messages_, english, russian, args);
  va_end(args);
  errorCode_ = code;
  // The constant 0 lets a caller report and return failure in one statement.
  return 0;
}

void HSqlContext::clearMessages() {
  messages_.reset();
  errorCode_ = 0;
  if (relationManager_) relationManager_->errorCode = 0;
}

void HSqlContext::settleErrorCode() {
  if (errorCode_ != 0) return;
  // With no code set here, a manager code of 7 gives 7; without one the result is kErrorFailed.
  errorCode_ = relationManager_ && relationManager_->errorCode != 0 ? relationManager_->errorCode : kErrorFailed;
}
