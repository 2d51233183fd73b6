#pragma once

#include <cstdint>
#include <memory>

#include "dbengine/storage/engineErrors.h"
#include "foundation/text/HStringBuilder.h"

class HRelationManager;

// What name resolution, the compiler and the planner may use of the engine:
// the catalog of the open file (through its relation manager) and the
// diagnostics of the current call (the message buffer and the error code).
// The engine object is one; these steps see only this part of it.
class HSqlContext {
 public:
  HSqlContext(const HSqlContext&) = delete;
  HSqlContext& operator=(const HSqlContext&) = delete;

  // Every message of the engine is appended here, in the order it arises.
  HStringBuilder& messages() { return messages_; }
  const char* errorText() const { return messages_.text(); }
  std::int32_t errorCode() const { return errorCode_; }
  void setErrorCode(std::int32_t code) { errorCode_ = code; }
  // The engine's message helpers (see engineErrors.h) on this buffer: say
  // appends a message, fail appends one, sets the code and returns 0.
  void say(const char* english, const char* russian, ...);
  int fail(HEngineError code, const char* english, const char* russian, ...);
  // Empties the message buffer and sets the error code to 0 (the relation
  // manager's too).
  void clearMessages();
  // After a failed call: the code the call set, else the one the storage
  // layers left, else kErrorFailed.
  void settleErrorCode();

  // Null while no file is open (it failed to open, was closed, or a failed
  // transaction end gave its pages up).
  HRelationManager* relationManager() const { return relationManager_.get(); }

 protected:
  HSqlContext();
  ~HSqlContext();

 private:
  HStringBuilder messages_;
  std::int32_t errorCode_ = 0;

 protected:
  // After the message buffer, which the manager writes to until it goes.
  std::unique_ptr<HRelationManager> relationManager_;
};
