#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dbengine/sql/compile/HSqlValue.h"

class HExpression;
class HStorage;

// A call of a built-in function over argument expressions (owned), or with
// no function the value of its only argument.
class HFunctionCall {
 public:
  explicit HFunctionCall(std::int32_t functionNumber = -1) : functionNumber_(functionNumber) {}
  virtual ~HFunctionCall();

  std::int32_t functionNumber() const { return functionNumber_; }
  void addArgument(HExpression* argument);
  int argumentCount() const { return static_cast<int>(arguments_.size()); }
  // The type of what evaluate gives: the function's result type, or the only
  // argument's type for a call without function.
  std::int32_t resultType() const;
  // The place of a post-aggregate item in the grouping's output.
  int outputPosition = -1;

  virtual int prepare(HStorage& storage, const HParameterList& parameters);
  // For a scalar function element receives the new result; for an aggregate
  // it is the accumulator. lastRow set: the group's last row, which also
  // finishes an aggregate. On failure element becomes 0.
  virtual int evaluate(HStorage& storage, std::uint32_t& element, const std::uint32_t* input, int lastRow);
  // Drives an aggregate's accumulator without a row: initialise, or finish
  // a group that had none. 0 for a call without function.
  int callWithoutRow(HStorage& storage, std::uint32_t& element, int mode);

 private:
  std::int32_t functionNumber_;
  std::vector<std::unique_ptr<HExpression>> arguments_;
};
