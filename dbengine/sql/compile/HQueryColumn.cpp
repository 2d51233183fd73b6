/*
 * Wraps a plain column's value in a call without a function number; inputPosition is copied into
 * the expression, so it must be set before these run.
 */
#include "dbengine/sql/compile/HQueryColumn.h"

#include "dbengine/sql/execution/HExpression.h"
#include "dbengine/sql/execution/HFunctionCall.h"

HFunctionCall* HQueryColumn::makeOutput() const {
  auto* call = new HFunctionCall();
  call->addArgument(makeArgument(1));
  return call;
}

HExpression* HQueryColumn::makeArgument(int) const {
  if (rowNumber) return new HRowNumberExpression(inputPosition);
  return new HColumnExpression(type, inputPosition);
}
