#pragma once

#include <memory>

#include "dbengine/sql/compile/HQueryCall.h"
#include "dbengine/sql/compile/HQueryColumn.h"

// A function call item: its name is the function's and its type the
// function's result type.
class HQueryFunction : public HQueryColumn {
 public:
  HFunctionCall* makeOutput() const override;
  HFunctionCall* makePostAggregate() const override;
  HExpression* makeArgument(int perRow) const override;

  std::unique_ptr<HQueryCall> call;

 private:
  // The call of the function over its arguments' expressions.
  HFunctionCall* makeCall() const;
};
