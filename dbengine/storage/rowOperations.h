#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dbengine/storage/catalogLookups.h"

class HRelationManager;
struct HSessionRecord;
struct HRowId;
struct HTypedValue;

// The row changes of a session's transaction. Each marks the rows it
// touches in their stamps with the session's slot and the operation number
// under which the undo log records it; COMMIT and ROLLBACK clear the marks.
// The table is the element address of its DB$TABLES row. Failures set the
// manager's error code and append their message.

// One value per column, in column order.
int insertTableRow(HRelationManager& db, std::uint32_t table, const HTypedValue* values, int count,
                   HSessionRecord& session, std::int32_t& row);
// Replaces a row by the prepared new record (which the caller frees when
// this fails).
int updateTableRow(HRelationManager& db, std::uint32_t table, std::int32_t oldRow, std::uint32_t oldElement,
                   std::int32_t& newRow, std::uint32_t newElement, HSessionRecord& session,
                   const HForeignKeyList& foreignKeys, const std::vector<HColumnDesc>& referencedColumns);
int deleteTableRow(HRelationManager& db, std::uint32_t table, std::int32_t row, std::uint32_t element,
                   HSessionRecord& session, const HForeignKeyList& foreignKeys);
// SELECT ... FOR UPDATE: marks a committed, unmarked row as locked.
int lockRow(HRelationManager& db, HSessionRecord& session, std::uint32_t table, std::int32_t row,
            std::uint32_t element);

// Whether the UPDATE or DELETE statement that began at operation `start`
// takes the row with this stamp: taken 1 or 0 (a version this statement
// wrote, or one this transaction has marked old), result 0 when another
// session holds the row.
int takeRowForChange(HRelationManager& db, const HSessionRecord& session, std::uint32_t stamp, std::int32_t start,
                     int& taken);

// The rows an UPDATE or DELETE statement visits, as its cursor delivers
// them: 1 with a row number and element, or with atEnd 1; 0 on failure.
using HRowSupplier = std::function<int(std::int32_t& row, std::uint32_t& element, int& atEnd)>;

// One SET item of an UPDATE with its value in stored form.
struct HRowAssignment {
  std::string column;
  std::int32_t position = 0;
  // 0 for a NOT NULL column.
  std::int32_t nullable = 1;
  const HTypedValue* value = nullptr;
};

// The statement loops: every row the supplier delivers that the statement
// takes is changed; on any failure the statement's changes are rolled back
// (the transaction stays open with its earlier work), the count is 0 and
// the result 0. A failed rollback leaves the manager closed, its pages
// dropped, for the next open to recover. UPDATE names the new row in `id`
// when exactly one row changed.
int updateRows(HRelationManager& db, HSessionRecord& session, std::uint32_t table, const HRowSupplier& rows,
               const std::vector<HRowAssignment>& assignments, HRowId& id, std::int32_t& count);
int deleteRows(HRelationManager& db, HSessionRecord& session, std::uint32_t table, const HRowSupplier& rows,
               std::int32_t& count);
