/*
 * Supplies the evaluation objects of call arguments: "*" gives a NULL expression, and an item
 * argument passes the request on to an item it does not own.
 */
#include "dbengine/sql/compile/HQueryCall.h"

#include "dbengine/sql/compile/HQueryColumn.h"
#include "dbengine/sql/execution/HExpression.h"

HExpression* HStarArgument::makeExpression(int) const { return new HNullExpression(); }

HFunctionArgument::HFunctionArgument(const HQueryColumn* item) : HQueryArgument(item->type), item_(item) {}

HExpression* HFunctionArgument::makeExpression(int perRow) const { return item_->makeArgument(perRow); }

int HFunctionArgument::isAggregated() const { return item_->aggregated; }
