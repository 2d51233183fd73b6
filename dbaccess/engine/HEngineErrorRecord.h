#pragma once

#include <cstdint>

#include "foundation/text/HString.h"

// The outcome of a connection's last engine call: the engine's messages and
// error code, copied out of the engine object that all connections of a
// file share.
struct HEngineErrorRecord {
  HString message;
  std::int32_t code = 0;

  void set(const char* text, std::int32_t errorCode) {
    message = HString(text ? text : "");
    code = errorCode;
  }
};
