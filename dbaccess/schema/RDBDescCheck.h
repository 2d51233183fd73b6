#pragma once

#include "foundation/text/HString.h"

// A check constraint of a table: its name and condition.
class RDBDescCheck {
 public:
  RDBDescCheck() = default;
  RDBDescCheck(const RDBDescCheck&) = delete;
  RDBDescCheck& operator=(const RDBDescCheck&) = delete;
  ~RDBDescCheck();

  // "name CHECK (condition)".
  HString describe() const;
  HString addConstraintSql(const char* tableName) const;
  void forgetMembers();

  char* name = nullptr;
  char* check = nullptr;
};
