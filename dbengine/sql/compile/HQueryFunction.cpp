#include "dbengine/sql/compile/HQueryFunction.h"

#include "dbengine/sql/execution/HExpression.h"
#include "dbengine/sql/execution/HFunctionCall.h"

HFunctionCall* HQueryFunction::makeCall() const {
  auto* made = new HFunctionCall(call->functionNumber);
  // An aggregate reads its arguments row by row; any other function reads
  // what its arguments have at the point it is evaluated.
  for (const auto& argument : call->arguments) made->addArgument(argument->makeExpression(call->isAggregateFunction));
  return made;
}

HFunctionCall* HQueryFunction::makeOutput() const { return makeCall(); }

HFunctionCall* HQueryFunction::makePostAggregate() const {
  HFunctionCall* made = nullptr;
  if (call->isAggregateFunction) {
    // The finished accumulator is the value.
    made = new HFunctionCall();
    made->addArgument(new HColumnExpression(type, inputPosition));
  } else {
    made = makeCall();
  }
  made->outputPosition = outputPosition;
  return made;
}

HExpression* HQueryFunction::makeArgument(int perRow) const {
  if (perRow || !call->isAggregateFunction) return new HFunctionExpression(type, makeCall());
  return new HColumnExpression(type, inputPosition);
}
