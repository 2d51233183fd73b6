#pragma once

#include <cstdint>

#include "dbengine/storage/HColumnDesc.h"
#include "dbengine/storage/HIndexCursor.h"

class HKeyValues;
class HStorage;

// An index is a 2-3 tree whose leaves stand for the rows of one table; it
// stores no keys and compares the rows themselves, ordered by the key
// columns and, on equal keys, by row number. It is named by a handle: a
// 4-byte element holding the root node's address (0 when empty).
//
// A search key with a NULL key value matches no row.

// Over every row of the table whose catalog row is given; 0 on failure.
std::uint32_t buildIndex(HStorage& storage, std::uint32_t tableRow, HKeyList keys);
int dropIndex(HStorage& storage, std::uint32_t handle);
// A failed insert or remove leaves the tree as it was.
int indexInsert(HStorage& storage, std::uint32_t handle, std::uint32_t relation, std::int32_t row, HKeyList keys);
int indexRemove(HStorage& storage, std::uint32_t handle, std::uint32_t relation, std::int32_t row, HKeyList keys);
int indexSeek(HStorage& storage, std::uint32_t handle, HIndexCursor& cursor);
int indexNext(HStorage& storage, HIndexCursor& cursor);
int indexFindRow(HStorage& storage, std::uint32_t handle, std::uint32_t relation, const HKeyValues& searchKey,
                 HKeyList keys, std::int32_t& row);
