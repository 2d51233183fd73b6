#pragma once

#include <cstdint>
#include <string>

#include "dbengine/sql/compile/HColumnRef.h"

class HExpression;
class HFunctionCall;

// An item of a statement: a column reference here, a function call or a
// literal in the derived classes. The make operations give new evaluation
// objects owned by the caller, or null when the item has none of the kind.
class HQueryColumn : public HColumnRef {
 public:
  // A value of the projection (or aggregation) row.
  virtual HFunctionCall* makeOutput() const;
  // What the grouping computes for the item from the accumulators.
  virtual HFunctionCall* makePostAggregate() const { return nullptr; }
  // The item as a function argument; perRow set inside an aggregate's
  // argument, which is evaluated for every row.
  virtual HExpression* makeArgument(int perRow) const;

  // The alias as written, or the column's name; empty for none.
  std::string outputName;
  // The place in the select list, -1 when not in it.
  int outputPosition = -1;
  // The place of the value in the row the item is evaluated on; set by the
  // plan builder.
  int inputPosition = -1;
  int grouped = 0;
  // A table's ROWID as a value: the row source's slot holds the row number
  // itself, which the item turns into an INTEGER value (its type).
  int rowNumber = 0;
};
