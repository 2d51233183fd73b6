#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dbengine/sql/compile/HSqlValue.h"

class HStorage;

// A test of one row. The row words are those of a stored row or of a row
// source's row: a column is the value element address at its word.
class HPredicate {
 public:
  virtual ~HPredicate() = default;
  // Resolves the predicate's parameters before the first row; 1 or 0.
  virtual int prepare(HStorage& storage, const HParameterList& parameters);
  // 1 with the truth value in result, or 0 when the row could not be tested.
  virtual int evaluate(HStorage& storage, const std::uint32_t* row, int& result) = 0;
};

// column = operand.
class HComparePredicate : public HPredicate {
 public:
  HComparePredicate(std::int32_t columnWord, std::int32_t type, const HSqlValue& operand);
  int prepare(HStorage& storage, const HParameterList& parameters) override;
  int evaluate(HStorage& storage, const std::uint32_t* row, int& result) override;

  std::int32_t columnWord() const { return columnWord_; }
  std::int32_t type() const { return type_; }
  HSqlValue& operand() { return operand_; }

 private:
  std::int32_t columnWord_;
  std::int32_t type_;
  HSqlValue operand_;
};

// The AND or the OR of its children (owned). Every child is evaluated, so a
// child that fails fails the row even after the result is known.
class HPredicateList : public HPredicate {
 public:
  static constexpr std::int32_t kAnd = 0;
  static constexpr std::int32_t kOr = 1;

  explicit HPredicateList(std::int32_t kind, HPredicate* first = nullptr, HPredicate* second = nullptr,
                          HPredicate* third = nullptr);
  void add(HPredicate* child);
  int count() const { return static_cast<int>(children_.size()); }
  int prepare(HStorage& storage, const HParameterList& parameters) override;
  int evaluate(HStorage& storage, const std::uint32_t* row, int& result) override;

 private:
  std::int32_t kind_;
  std::vector<std::unique_ptr<HPredicate>> children_;
};

class HNotPredicate : public HPredicate {
 public:
  explicit HNotPredicate(HPredicate* child) : child_(child) {}
  int prepare(HStorage& storage, const HParameterList& parameters) override;
  int evaluate(HStorage& storage, const std::uint32_t* row, int& result) override;

 private:
  std::unique_ptr<HPredicate> child_;
};

// column IS NULL, or IS NOT NULL with negate set; never fails.
class HNullPredicate : public HPredicate {
 public:
  HNullPredicate(std::int32_t columnWord, int negate) : columnWord_(columnWord), negate_(negate) {}
  int evaluate(HStorage& storage, const std::uint32_t* row, int& result) override;

 private:
  std::int32_t columnWord_;
  int negate_;
};

// column = any entry of a list value: a parameter whose entry is an
// HParameterList of values, INTEGER entries holding the integer itself,
// VARCHAR entries a text pointer.
class HAnyOfPredicate : public HPredicate {
 public:
  HAnyOfPredicate(const HSqlValue& list, std::int32_t columnWord, std::int32_t type);
  int prepare(HStorage& storage, const HParameterList& parameters) override;
  int evaluate(HStorage& storage, const std::uint32_t* row, int& result) override;

 private:
  HSqlValue list_;
  HComparePredicate inner_;
  // The entry under test, which the inner predicate's parameter 0 reads.
  std::int32_t currentInteger_ = 0;
  const char* currentText_ = nullptr;
  HParameterList current_;
};

// column [NOT] IN (values): an OR of one comparison per value, for NOT IN
// negated and joined with IS NOT NULL, so that a NULL fails NOT IN as it
// fails = and IN. A new predicate owned by the caller.
HPredicate* makeInListPredicate(std::int32_t columnWord, std::int32_t type, const std::vector<HSqlValue>& values,
                                int negated);
