#pragma once

#include <cstdint>
#include <string>

#include "dbengine/sql/compile/HSqlValue.h"

// One SET item of an UPDATE: the column it sets and the value it sets it to.
struct HColumnAssignment {
  HColumnAssignment(const char* name, std::int32_t type, std::int32_t position, const HSqlValue& value)
      : columnName(name ? name : ""), type(type), position(position), value(value) {}

  // Resolves the value against the update plan's parameters; 1 or 0.
  int resolve(const HParameterList& parameters) { return value.resolve(parameters); }

  std::string columnName;
  std::int32_t type;
  std::int32_t position;
  int ownsValue = 1;
  // 0 for a NOT NULL column: the update refuses a NULL for it.
  int nullable = 1;
  HSqlValue value;
};
