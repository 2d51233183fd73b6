/*
 * Turns compiled WHERE conditions into predicates for the plan builder.
 */
#include "dbengine/sql/compile/HQueryCondition.h"

HPredicate* HQueryCondition::makeKey(std::int32_t, std::int32_t) const { return nullptr; }

HPredicate* HEqualsCondition::makePredicate(std::int32_t columnWord, std::int32_t type) const {
  return makeKey(columnWord, type);
}

// Equality uses one comparison both as row test and as key; IN lists and NULL tests keep the base
// version, which offers no key.
HPredicate* HEqualsCondition::makeKey(std::int32_t columnWord, std::int32_t type) const {
  return kind_ == 0 ? new HComparePredicate(columnWord, type, value_) : nullptr;
}

HPredicate* HInListCondition::makePredicate(std::int32_t columnWord, std::int32_t type) const {
  return makeInListPredicate(columnWord, type, values_, negated_);
}

HPredicate* HNullCondition::makePredicate(std::int32_t columnWord, std::int32_t) const {
  return new HNullPredicate(columnWord, negated_);
}
