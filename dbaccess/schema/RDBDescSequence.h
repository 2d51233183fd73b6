#pragma once

#include <cstdint>

#include "foundation/text/HString.h"

// A generator of a database: the last value it gave and its step.
class RDBDescSequence {
 public:
  explicit RDBDescSequence(const char* name = nullptr);
  RDBDescSequence(const RDBDescSequence&) = delete;
  RDBDescSequence& operator=(const RDBDescSequence&) = delete;
  ~RDBDescSequence();

  // "SEQUENCE name\n  INCREMENT 1\n".
  HString describe() const;
  void forgetMembers() { name = nullptr; }

  char* name = nullptr;
  std::int32_t last = 0;
  std::int32_t delta = 1;
};
