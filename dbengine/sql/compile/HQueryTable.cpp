/*
 * Leaves a stored table's row source to the access path choice and lists the words its items read,
 * in item order.
 */
#include "dbengine/sql/compile/HQueryTable.h"

#include "dbengine/sql/plan/planBuilder.h"

HTableSource* HQueryTable::makeRowSource(HSqlContext& session, HStatementDescription& description) {
  return chooseAccessPath(session, description, *this);
}

std::vector<std::int32_t> HQueryTable::outputCodes() const {
  std::vector<std::int32_t> codes;
  for (const auto& item : columns) codes.push_back(item->word);
  return codes;
}
