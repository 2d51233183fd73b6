#pragma once

#include <cstdint>
#include <memory>

#include "dbengine/sql/compile/HSqlValue.h"
#include "dbengine/sql/execution/HFunctionCall.h"

class HStorage;

// Computes one output value of a row. The value is a new element owned by
// the caller, 0 for NULL.
class HExpression {
 public:
  explicit HExpression(std::int32_t type) : type_(type) {}
  virtual ~HExpression() = default;

  std::int32_t type() const { return type_; }
  virtual int prepare(HStorage& storage, const HParameterList& parameters);
  // input is the row of value element addresses the expression reads.
  virtual int evaluate(HStorage& storage, std::uint32_t& element, const std::uint32_t* input) = 0;

 private:
  std::int32_t type_;
};

class HNullExpression : public HExpression {
 public:
  HNullExpression() : HExpression(kNoValueType) {}
  int evaluate(HStorage& storage, std::uint32_t& element, const std::uint32_t* input) override;
};

// A copy of the input row's value at a position.
class HColumnExpression : public HExpression {
 public:
  HColumnExpression(std::int32_t type, int position) : HExpression(type), position_(position) {}
  int position() const { return position_; }
  int evaluate(HStorage& storage, std::uint32_t& element, const std::uint32_t* input) override;

 private:
  int position_;
};

// The ROWID pseudo column of a table source, whose row slot holds the row
// number itself rather than a value element: a new INTEGER element holding
// it, so that it can be returned and sorted like any value.
class HRowNumberExpression : public HExpression {
 public:
  explicit HRowNumberExpression(int position) : HExpression(kTypeInteger), position_(position) {}
  int evaluate(HStorage& storage, std::uint32_t& element, const std::uint32_t* input) override;

 private:
  int position_;
};

// A new element stored from a constant or parameter.
class HConstantExpression : public HExpression {
 public:
  HConstantExpression(std::int32_t type, const HSqlValue& value) : HExpression(type), value_(value) {}
  int prepare(HStorage& storage, const HParameterList& parameters) override;
  int evaluate(HStorage& storage, std::uint32_t& element, const std::uint32_t* input) override;

 private:
  HSqlValue value_;
};

// A function call evaluated for its row (the per-row flag clear).
class HFunctionExpression : public HExpression {
 public:
  HFunctionExpression(std::int32_t type, HFunctionCall* call) : HExpression(type), call_(call) {}
  HFunctionCall& call() { return *call_; }
  int prepare(HStorage& storage, const HParameterList& parameters) override;
  int evaluate(HStorage& storage, std::uint32_t& element, const std::uint32_t* input) override;

 private:
  std::unique_ptr<HFunctionCall> call_;
};
