/*
 * Evaluates WHERE conditions as a tree of predicates over the words of one row. prepare passes
 * down the tree and resolves parameters, and must succeed before evaluate is called for the rows.
 * evaluate keeps two answers apart: its return value says whether the row could be tested, result
 * whether the test holds. A failure in a child therefore passes up as a failure and is not turned
 * into false, not even by NOT.
 */
#include "dbengine/sql/execution/HPredicate.h"

#include <cstdint>

#include "dbengine/storage/HStorage.h"

int HPredicate::prepare(HStorage&, const HParameterList&) { return 1; }

HComparePredicate::HComparePredicate(std::int32_t columnWord, std::int32_t type, const HSqlValue& operand)
    : columnWord_(columnWord), type_(type), operand_(operand) {}

int HComparePredicate::prepare(HStorage&, const HParameterList& parameters) { return operand_.resolve(parameters); }

int HComparePredicate::evaluate(HStorage& storage, const std::uint32_t* row, int& result) {
  // Starts as unequal, so only a comparison that reports 0 counts as a match.
  int comparison = -1;
  if (!compareSqlValues(storage, columnWord_, type_, operand_, row, comparison)) return 0;
  result = comparison == 0 ? 1 : 0;
  return 1;
}

HPredicateList::HPredicateList(std::int32_t kind, HPredicate* first, HPredicate* second, HPredicate* third)
    : kind_(kind) {
  for (HPredicate* child : {first, second, third}) {
    if (child) add(child);
  }
}

void HPredicateList::add(HPredicate* child) { children_.emplace_back(child); }

int HPredicateList::prepare(HStorage& storage, const HParameterList& parameters) {
  for (auto& child : children_) {
    if (!child->prepare(storage, parameters)) return 0;
  }
  return 1;
}

int HPredicateList::evaluate(HStorage& storage, const std::uint32_t* row, int& result) {
  // A list without children has no truth value and fails the row, for AND as well as for OR.
  if (children_.empty()) return 0;
  // Starts at the neutral value, 1 for AND and 0 for OR, so the first child alone decides the
  // result so far.
  int combined = kind_ == kAnd ? 1 : 0;
  for (auto& child : children_) {
    int value = 0;
    if (!child->evaluate(storage, row, value)) return 0;
    combined = kind_ == kAnd ? (combined && value) : (combined || value);
  }
  result = combined ? 1 : 0;
  return 1;
}

int HNotPredicate::prepare(HStorage& storage, const HParameterList& parameters) {
  return child_ ? child_->prepare(storage, parameters) : 0;
}

int HNotPredicate::evaluate(HStorage& storage, const std::uint32_t* row, int& result) {
  int value = 0;
  if (!child_ || !child_->evaluate(storage, row, value)) return 0;
  result = value ? 0 : 1;
  return 1;
}

int HNullPredicate::evaluate(HStorage&, const std::uint32_t* row, int& result) {
  // A missing row counts as NULL in this column. With negate_ set a NULL gives true != true, so
  // result 0.
  const bool isNull = !row || row[columnWord_] == 0;
  result = (isNull != (negate_ != 0)) ? 1 : 0;
  return 1;
}

HAnyOfPredicate::HAnyOfPredicate(const HSqlValue& list, std::int32_t columnWord, std::int32_t type)
    // The list is read as a whole, whatever the type of its entries.
    : list_(list.kind() == HSqlValue::kParameter ? HSqlValue::parameter(list.parameterNumber(), kNoValueType) : list),
      inner_(columnWord, type, HSqlValue::parameter(0, type)) {}

// Only the list is resolved against the statement's parameters; the inner comparison gets its own
// list, current_, in evaluate.
int HAnyOfPredicate::prepare(HStorage&, const HParameterList& parameters) { return list_.resolve(parameters); }

int HAnyOfPredicate::evaluate(HStorage& storage, const std::uint32_t* row, int& result) {
  const void* contents = nullptr;
  if (!list_.read(storage, contents)) return 0;
  result = 0;
  const HParameterList* entries = static_cast<const HParameterList*>(contents);
  // No list value matches nothing: the row is tested, with result 0.
  if (!entries) return 1;
  const bool text = inner_.type() == kTypeVarchar;
  // The single parameter points at a member, not at an entry. The inner predicate is thus prepared
  // once per row, and the loop only changes what the member holds.
  current_.assign(1, text ? static_cast<const void*>(&currentText_) : static_cast<const void*>(&currentInteger_));
  if (!inner_.prepare(storage, current_)) return 0;
  for (const void* entry : *entries) {
    if (text) {
      currentText_ = static_cast<const char*>(entry);
    } else {
      // The entry is the integer itself carried in a pointer, so it is converted back and not
      // dereferenced.
      currentInteger_ = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(entry));
    }
    int matched = 0;
    if (!inner_.evaluate(storage, row, matched)) return 0;
    if (matched) {
      result = 1;
      return 1;
    }
  }
  return 1;
}

// For NOT IN (3, 5) a column of 5 gives OR 1, NOT 0, result 0. A NULL column would pass the NOT,
// but IS NOT NULL gives 0 and the AND rejects it. An empty values vector builds an OR without
// children, whose evaluation fails.
HPredicate* makeInListPredicate(std::int32_t columnWord, std::int32_t type, const std::vector<HSqlValue>& values,
                                int negated) {
  HPredicateList* any = new HPredicateList(HPredicateList::kOr);
  for (const HSqlValue& value : values) any->add(new HComparePredicate(columnWord, type, value));
  if (!negated) return any;
  return new HPredicateList(HPredicateList::kAnd, new HNullPredicate(columnWord, 1), new HNotPredicate(any));
}
