#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/storage/HColumnDesc.h"
#include "dbengine/storage/HForeignKeyDesc.h"
#include "dbengine/storage/HIndexDesc.h"

class HKeyValues;
class HRelationManager;

// The catalog questions of the row operations, answered straight from the
// system indexes. Every catalog row is seen, whatever its stamp. Each gives
// 1 or 0; a failed list is left empty.

using HIndexList = std::vector<std::unique_ptr<HIndexDesc>>;
using HForeignKeyList = std::vector<std::unique_ptr<HForeignKeyDesc>>;

// The rows {row number, element} of system index i whose first key columns
// equal the values (as many as the list holds), in index order.
int scanSystemIndexRows(HRelationManager& db, int index, const HKeyValues& key,
                        std::vector<std::pair<std::int32_t, std::uint32_t>>& rows);

// The table's DB$TABLES row by its upper-case name; 0 when there is none.
std::uint32_t findTableRow(HRelationManager& db, const char* name);
// The one row of a system index whose single key column is the name
// (DB$GENERATORS_PK, DB$CONSTRAINTS_PK, DB$INDICE_PK); 0 when there is none.
std::uint32_t findCatalogRow(HRelationManager& db, int index, const char* name);
// The DB$COLUMNS row of a table's column, both names in upper case; 0 when
// there is none.
std::uint32_t findColumnRow(HRelationManager& db, const char* table, const char* column);
// The DB$COLUMNS rows of a table in index order (by column name).
int loadColumnRows(HRelationManager& db, const char* table, std::vector<std::uint32_t>& rows);
// The primary key or unique constraint whose index is the named one; 0 when
// there is none, or more than one. keys, when given, receives how many there
// are (-1 when the catalog could not be read).
std::uint32_t findConstraintOfIndex(HRelationManager& db, const char* table, const char* index, int* keys = nullptr);
// The columns in position order.
int loadTableColumns(HRelationManager& db, std::uint32_t tableRow, std::vector<HColumnDesc>& columns);
int loadTableColumnTypes(HRelationManager& db, std::uint32_t tableRow, std::vector<std::int32_t>& types);
int loadTableIndexes(HRelationManager& db, std::uint32_t tableRow, HIndexList& indexes);
int loadForeignKeys(HRelationManager& db, std::uint32_t tableRow, HForeignKeyList& keys);
// The columns of the table's primary key and unique constraints, a column
// of two of them listed twice.
int loadKeyConstraintColumns(HRelationManager& db, std::uint32_t tableRow, std::vector<HColumnDesc>& columns);
// The handle of an index from its DB$INDICE row; 0 when it cannot be read.
std::uint32_t indexHandleOf(HRelationManager& db, std::uint32_t indexRow);
