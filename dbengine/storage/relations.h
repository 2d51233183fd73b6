#pragma once

#include <cstdint>
#include <span>

#include "dbengine/storage/HRelationIterator.h"

class HStorage;
struct HTypedValue;

// A relation is the row store of one table: row slots indexed by row number
// in a radix tree of logical pages, named by the logical page of its root.
// A row slot holds the element address of the row's record, or, with bit 31
// set, the next free row number. Row numbers never move.

std::uint32_t createRelation(HStorage& storage);
int dropRelation(HStorage& storage, std::uint32_t relation);
int insertRow(HStorage& storage, std::uint32_t relation, std::uint32_t record, std::int32_t& rowNumber);
// With a type list the record's values are freed with it.
int deleteRow(HStorage& storage, std::uint32_t relation, std::int32_t rowNumber,
              const std::span<const std::int32_t>* columnTypes);
int getRow(HStorage& storage, std::uint32_t relation, std::int32_t rowNumber, std::uint32_t& record);
// The relation is the one named by word 3 (TABLE_DATA) of the catalog row.
int storeRow(HStorage& storage, std::uint32_t catalogRow, const HTypedValue* values, int count, std::uint32_t stamp,
             std::int32_t& rowNumber, std::uint32_t& record);
int removeRow(HStorage& storage, std::uint32_t catalogRow, std::int32_t rowNumber,
              std::span<const std::int32_t> columnTypes);
