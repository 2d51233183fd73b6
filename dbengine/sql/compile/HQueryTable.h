#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/compile/HColumnFilter.h"
#include "dbengine/sql/compile/HQueryColumn.h"

class HSqlContext;
class HStatementDescription;
class HTableSource;

// A stored table used as a source of a statement.
class HQueryTable {
 public:
  HQueryTable(std::uint32_t catalogRow, std::string name, std::string alias)
      : catalogRow(catalogRow), name(std::move(name)), alias(std::move(alias)) {}
  virtual ~HQueryTable() = default;

  // The source's rows as the statement reads them, with one output column
  // per column item: a new row source owned by the caller, or null with the
  // reason in the engine's messages.
  virtual HTableSource* makeRowSource(HSqlContext& session, HStatementDescription& description);
  // The row source codes of the column items, in order.
  std::vector<std::int32_t> outputCodes() const;

  // The table's DB$TABLES row (a generator's DB$GENERATORS row).
  std::uint32_t catalogRow;
  std::string name;
  // The alias, or the name when there is none.
  std::string alias;
  // How many columns the table's catalog rows give, once they were loaded
  // and checked for this statement; -1 until then.
  std::int32_t columnCount = -1;
  // The column items that refer to this source, in the order they were met.
  std::vector<std::unique_ptr<HQueryColumn>> columns;
  std::vector<std::unique_ptr<HColumnFilter>> filters;
  // Numbers of the joins in which this source is the left or the right
  // side, once per column pair.
  std::vector<std::int32_t> leftJoins;
  std::vector<std::int32_t> rightJoins;
};
