/*
 * Builds a literal's expression from its own type and value, so neither perRow nor an input
 * position matters here.
 */
#include "dbengine/sql/compile/HQueryLiteral.h"

#include "dbengine/sql/execution/HExpression.h"
#include "dbengine/sql/execution/HFunctionCall.h"

HFunctionCall* HQueryLiteral::makeOutput() const {
  auto* made = new HFunctionCall();
  made->addArgument(makeArgument(1));
  return made;
}

HExpression* HQueryLiteral::makeArgument(int) const { return new HConstantExpression(type, value); }
