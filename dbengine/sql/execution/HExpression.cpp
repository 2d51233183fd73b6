/*
 * Computes single output values for a row, either from the input row, from a constant or
 * parameter, or through a function call. Every evaluate starts by setting element to 0, so result
 * 1 with element 0 means NULL, while result 0 means failure. Constants and function arguments take
 * their parameters in prepare, which therefore has to come before evaluate.
 */
#include "dbengine/sql/execution/HExpression.h"

#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/typedValues.h"

int HExpression::prepare(HStorage&, const HParameterList&) { return 1; }

int HNullExpression::evaluate(HStorage&, std::uint32_t& element, const std::uint32_t*) {
  element = 0;
  return 1;
}

int HColumnExpression::evaluate(HStorage& storage, std::uint32_t& element, const std::uint32_t* input) {
  element = 0;
  if (!input) return 0;
  return copyValue(storage, element, input[position_], type());
}

int HRowNumberExpression::evaluate(HStorage& storage, std::uint32_t& element, const std::uint32_t* input) {
  element = 0;
  if (!input) return 0;
  // A row number is never NULL, so an element of 0 from the store can only mean failure here.
  element = storeInteger(storage, static_cast<std::int32_t>(input[position_]));
  return element != 0 ? 1 : 0;
}

int HConstantExpression::prepare(HStorage&, const HParameterList& parameters) { return value_.resolve(parameters); }

int HConstantExpression::evaluate(HStorage& storage, std::uint32_t& element, const std::uint32_t*) {
  element = 0;
  // A stored value is copied as stored, not re-read as an in-memory one.
  if (const std::uint32_t* word = value_.referencedWord()) return copyValue(storage, element, *word, type());
  HTypedValue value;
  if (!value_.pair(value)) return 0;
  // The stored value takes the expression's type, because holders of the element free it by what
  // type() says.
  value.type = type();
  // The VARCHAR store keeps no empty text: an empty one is NULL.
  if (value.type == kTypeVarchar && value.data && *static_cast<const char*>(value.data) == '\0') return 1;
  return storeValue(storage, element, value);
}

int HFunctionExpression::prepare(HStorage& storage, const HParameterList& parameters) {
  return call_->prepare(storage, parameters);
}

int HFunctionExpression::evaluate(HStorage& storage, std::uint32_t& element, const std::uint32_t* input) {
  element = 0;
  // With the last-row flag 0 the function runs in its accumulate mode, starting from an empty
  // element.
  return call_->evaluate(storage, element, input, 0);
}
