#pragma once

#include "dbengine/sql/compile/HQueryColumn.h"
#include "dbengine/sql/compile/HSqlValue.h"

// A literal or parameter in the select list or a function argument.
class HQueryLiteral : public HQueryColumn {
 public:
  explicit HQueryLiteral(const HSqlValue& value) : value(value) { type = value.type(); }
  HFunctionCall* makeOutput() const override;
  HExpression* makeArgument(int perRow) const override;

  HSqlValue value;
};
