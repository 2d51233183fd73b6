#pragma once

#include <cstdint>
#include <vector>

#include "dbengine/sql/compile/HSqlValue.h"
#include "dbengine/sql/execution/HPredicate.h"

// A WHERE condition on one column of one source, as the compiler leaves it
// for the plan builder: it makes the row test, and where it can serve as an
// index or ROWID key, the key predicate. Both give a new predicate owned by
// the caller, or null.
class HQueryCondition {
 public:
  virtual ~HQueryCondition() = default;
  virtual HPredicate* makePredicate(std::int32_t columnWord, std::int32_t type) const = 0;
  virtual HPredicate* makeKey(std::int32_t columnWord, std::int32_t type) const;
};

// column = value.
class HEqualsCondition : public HQueryCondition {
 public:
  explicit HEqualsCondition(const HSqlValue& value) : value_(value) {}
  const HSqlValue& value() const { return value_; }
  HPredicate* makePredicate(std::int32_t columnWord, std::int32_t type) const override;
  HPredicate* makeKey(std::int32_t columnWord, std::int32_t type) const override;

 private:
  // 0: equality, the only comparison the dialect has.
  std::int32_t kind_ = 0;
  HSqlValue value_;
};

// column [NOT] IN (values).
class HInListCondition : public HQueryCondition {
 public:
  explicit HInListCondition(int negated) : negated_(negated) {}
  void add(const HSqlValue& value) { values_.push_back(value); }
  // An owned constant copied from the descriptor.
  void addConstant(const HTypedValue& value) { values_.emplace_back(value); }
  int count() const { return static_cast<int>(values_.size()); }
  HPredicate* makePredicate(std::int32_t columnWord, std::int32_t type) const override;

 private:
  int negated_;
  std::vector<HSqlValue> values_;
};

// column IS [NOT] NULL.
class HNullCondition : public HQueryCondition {
 public:
  explicit HNullCondition(int negated) : negated_(negated) {}
  HPredicate* makePredicate(std::int32_t columnWord, std::int32_t type) const override;

 private:
  int negated_;
};
