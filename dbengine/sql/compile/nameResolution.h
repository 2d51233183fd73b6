#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/storage/catalogLookups.h"

class HColumnRef;
class HSqlContext;
class HParseTree;
class HQueryColumn;
class HQueryTable;
class HStatementDescription;

// The catalog rows behind the names of a statement, looked up in the
// session's open database. Names are compared in upper case; the names of a
// parse tree are upper-cased in place as they are resolved. Every failure
// leaves its reason in the engine's messages.

// Upper-cases a name token's text (ASCII a-z) in the tree and gives it.
const char* upperCaseName(HParseTree& token);

// The DB$TABLES (DB$GENERATORS) row of the name, or 0. A failed lookup
// empties the engine's messages and, unless quiet, writes "Unable to find
// table %s\n" ("Unable to find generator %s\n") with the upper-case name.
std::uint32_t resolveTable(HSqlContext& session, const char* name, int quiet);
std::uint32_t resolveGenerator(HSqlContext& session, const char* name, int quiet);

// A Name node (column, or qualifier.column) against the description's
// sources: the column and the source it belongs to. ROWID of a table is
// column kRowNumberCode of type kTypeRowId, NEXT_VALUE of a generator
// kRowNumberCode of type INTEGER.
int resolveColumn(HSqlContext& session, HParseTree& name, HStatementDescription& description, HColumnRef& column,
                  HQueryTable*& source);
// NEXT_VALUE of the generator with the alias (any upper-case qualifier), or of
// the only generator when qualifier is null.
int resolveNextValue(HSqlContext& session, const char* qualifier, HStatementDescription& description,
                     HColumnRef& column, HQueryTable*& source);
// A new column item of the Name node, appended to its source's columns (the
// source owns it), or null. A table's ROWID becomes its row number, an
// INTEGER value.
HQueryColumn* resolveColumnItem(HSqlContext& session, HParseTree& name, HStatementDescription& description);
// A GROUP BY (isOrder 0) or ORDER BY (isOrder 1) item: a select item by
// number or by output name, or for ORDER BY a column outside the select
// list, which becomes a new column item of its source. Null on failure.
HQueryColumn* resolveSortColumns(HSqlContext& session, HParseTree& sortItem, HStatementDescription& description,
                                 int isOrder);

// The DB$COLUMNS rows of the named table in column-name order.
int loadTableColumns(HSqlContext& session, const char* name, std::vector<std::uint32_t>& rows);
// 0 with "Column can't have name %s\n" for a column named ROWID (any case).
int checkColumnName(HSqlContext& session, const char* name);
// The position of the first index whose key columns are exactly the names
// (compared in upper case) in this order, or -1.
int findIndexByColumns(const HIndexList& indexes, const std::vector<std::string>& names);
// The primary key or unique constraint whose index is the DB$INDICE row, or
// 0 with "Unable to find constraint of index %s\n".
std::uint32_t findKeyConstraintOfIndex(HSqlContext& session, std::uint32_t indexRow);
// 1 for a user table; 0 with "Table %s is a system table and can't be
// changed\n" for one of the engine's own catalog tables.
int checkChangeableTable(HSqlContext& session, std::uint32_t tableRow, const char* name);
