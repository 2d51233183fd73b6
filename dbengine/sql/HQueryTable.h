#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/HColumnFilter.h"

// A stored table used as a source of a statement.
class HQueryTable {
 public:
  HQueryTable(std::uint32_t catalogRow, std::string name, std::string alias)
      : catalogRow(catalogRow), name(std::move(name)), alias(std::move(alias)) {}
  virtual ~HQueryTable() = default;

  // The table's DB$TABLES row (a generator's DB$GENERATORS row).
  std::uint32_t catalogRow;
  std::string name;
  // The alias, or the name when there is none.
  std::string alias;
  std::vector<std::unique_ptr<HColumnFilter>> filters;
  // Numbers of the joins in which this source is the left or the right
  // side, once per column pair.
  std::vector<std::int32_t> leftJoins;
  std::vector<std::int32_t> rightJoins;
};
