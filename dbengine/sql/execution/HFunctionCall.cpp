/*
 * Runs a built-in function over its argument expressions, or passes the single argument's value
 * through when the number has no function entry. Argument values live for one evaluate only: they
 * are made, handed to the implementation as an array and freed again. The element belongs to the
 * caller, who passes the same one again for each row of an aggregate's group.
 */
#include "dbengine/sql/execution/HFunctionCall.h"

#include "dbengine/sql/execution/HExpression.h"
#include "dbengine/sql/execution/sqlFunctions.h"
#include "dbengine/storage/typedValues.h"

HFunctionCall::~HFunctionCall() = default;

void HFunctionCall::addArgument(HExpression* argument) { arguments_.emplace_back(argument); }

std::int32_t HFunctionCall::resultType() const {
  if (const HSqlFunctionEntry* function = sqlFunction(functionNumber_)) return function->resultType;
  return arguments_.size() == 1 ? arguments_[0]->type() : kNoValueType;
}

int HFunctionCall::prepare(HStorage& storage, const HParameterList& parameters) {
  for (auto& argument : arguments_) {
    if (!argument->prepare(storage, parameters)) return 0;
  }
  return 1;
}

int HFunctionCall::evaluate(HStorage& storage, std::uint32_t& element, const std::uint32_t* input, int lastRow) {
  const HSqlFunctionEntry* function = sqlFunction(functionNumber_);
  if (!function) {
    // The argument's new element becomes the result itself, so there is nothing to free on this
    // path.
    if (arguments_.size() != 1 || !arguments_[0]->evaluate(storage, element, input)) {
      element = 0;
      return 0;
    }
    return 1;
  }
  std::vector<std::uint32_t> values;
  values.reserve(arguments_.size());
  bool ok = true;
  for (auto& argument : arguments_) {
    std::uint32_t value = 0;
    if (!argument->evaluate(storage, value, input)) {
      ok = false;
      break;
    }
    // Pushed only after success, so values[i] still belongs to arguments_[i] when the loop stops
    // early: if the third of three arguments fails, the two values before it are freed below with
    // their own types.
    values.push_back(value);
  }
  if (ok) {
    ok = function->implementation(storage, function->operation, element, values.data(), static_cast<int>(values.size()),
                                  lastRow ? kFunctionFinish : kFunctionAccumulate) != 0;
  }
  if (!ok) element = 0;
  for (std::size_t i = 0; i < values.size(); ++i) freeValue(storage, values[i], arguments_[i]->type());
  return ok ? 1 : 0;
}

int HFunctionCall::callWithoutRow(HStorage& storage, std::uint32_t& element, int mode) {
  const HSqlFunctionEntry* function = sqlFunction(functionNumber_);
  if (!function) return 0;
  // No row means no arguments: the implementation gets a null array with count 0 and must work
  // from element and mode alone.
  return function->implementation(storage, function->operation, element, nullptr, 0, mode);
}
