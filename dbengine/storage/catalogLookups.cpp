/*
 * Answers questions about tables, columns, indexes and constraints by reading the system relations
 * through their own indexes. Lookups by name go through scanSystemIndexRows, which takes the
 * leading values of an index key and gives the matching rows, from db.catalogRows when the answer
 * is there. The loaders read fields from those rows and build column, index and foreign key
 * descriptions, checking the stored numbers against each other on the way. A result of 0 means
 * failure or no single match, and the table loaders empty their list when they fail.
 */
#include "dbengine/storage/catalogLookups.h"

#include <algorithm>

#include "dbengine/storage/HIndexCursor.h"
#include "dbengine/storage/HKeyValues.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/catalogRows.h"
#include "dbengine/storage/engineErrors.h"
#include "dbengine/storage/orderedIndexes.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/text/HTextSink.h"

namespace cc = catalogColumn;

using RowList = std::vector<std::pair<std::int32_t, std::uint32_t>>;

// Reads the handle that indexSeek takes from an index's catalog row. A value that cannot be read
// gives 0, which the scan below treats as failure.
std::uint32_t indexHandleOf(HRelationManager& db, std::uint32_t indexRow) {
  std::uint32_t handle = 0;
  return recordValue(db.storage, indexRow, cc::kIndexData, handle) != 0 ? handle : 0;
}

namespace {

// The cache's key of a lookup: the texts of its leading key columns, each
// ended by a zero byte; false when a value is not a text (not kept).
bool cacheKeyOf(int index, const HKeyValues& key, std::string& text) {
  const auto keys = systemIndex(index).keys;
  const std::size_t n = std::min<std::size_t>(keys.size(), static_cast<std::size_t>(key.count()));
  text.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const auto* value = static_cast<const char*>(key.at(static_cast<int>(i)));
    // This only makes the lookup uncached; the index scan still runs.
    if (keys[i].type != kTypeVarchar || value == nullptr) return false;
    // The zero byte keeps the parts apart: AB with C and A with BC would otherwise both read ABC.
    // It also shows how many parts were given, so a lookup by table alone cannot be taken for one
    // by table and column.
    text.append(value).push_back('\0');
  }
  return true;
}

}  // namespace

// Fills rows with the row number and element of each entry whose key starts with the given values.
// A return of 1 with empty rows means that nothing matched; a return of 0 is a failure and leaves
// rows empty too, so callers must look at the result first.
int scanSystemIndexRows(HRelationManager& db, int index, const HKeyValues& key, RowList& rows) {
  rows.clear();
  if (!db.isOpen()) return 0;
  std::string cacheKey;
  const bool cached = cacheKeyOf(index, key, cacheKey);
  if (cached) {
    if (const RowList* kept = db.catalogRows.find(index, cacheKey)) {
      rows = *kept;
      return 1;
    }
  }
  const std::vector<HColumnDesc> keys = systemIndexKeys(index);
  const std::size_t n = std::min<std::size_t>(keys.size(), static_cast<std::size_t>(key.count()));
  const std::uint32_t handle = indexHandleOf(db, db.systemIndexRow(index));
  const std::uint32_t relation = db.systemRelationOf(systemIndex(index).relation);
  if (handle == 0 || relation == 0) return 0;
  // A leading part of the key finds its rows in the order of the whole key.
  HIndexCursor cursor(relation, &key, HKeyList(keys.data(), n));
  cursor.orderColumns = keys;
  int ok = indexSeek(db.storage, handle, cursor);
  // There are two ways out: ok at 0 is a failed read, while a rowElement of 0 with ok set is the
  // end of the matches.
  while (ok != 0 && cursor.rowElement != 0) {
    rows.emplace_back(cursor.rowNumber, cursor.rowElement);
    ok = indexNext(db.storage, cursor);
  }
  if (ok == 0) rows.clear();
  // A successful scan that found nothing is handed to the cache as well. A failed one must not be,
  // since its emptied list would later pass for an answer of no matches.
  if (ok != 0 && cached) db.catalogRows.keep(index, cacheKey, rows);
  return ok;
}

std::uint32_t findTableRow(HRelationManager& db, const char* name) { return findCatalogRow(db, kDbTablesPk, name); }

// Returns the element of the one row whose key leads with this name. No row, several rows and a
// failed scan all give 0, so a caller cannot tell a missing name from a failed read.
std::uint32_t findCatalogRow(HRelationManager& db, int index, const char* name) {
  HKeyValues key;
  key.addBorrowed(name);
  RowList rows;
  if (scanSystemIndexRows(db, index, key, rows) == 0 || rows.size() != 1) return 0;
  return rows[0].second;
}

// Both parts of the key are given here, so more than one match is refused like none.
std::uint32_t findColumnRow(HRelationManager& db, const char* table, const char* column) {
  HKeyValues key;
  key.addBorrowed(table);
  key.addBorrowed(column);
  RowList rows;
  if (scanSystemIndexRows(db, kDbColumnsPk, key, rows) == 0 || rows.size() != 1) return 0;
  return rows[0].second;
}

// The table name is only the first part of the columns key, so the scan finds one row per column,
// in key order and not by position. A name without columns returns 1 and an empty list.
int loadColumnRows(HRelationManager& db, const char* table, std::vector<std::uint32_t>& rows) {
  rows.clear();
  HKeyValues key;
  key.addBorrowed(table);
  RowList found;
  if (scanSystemIndexRows(db, kDbColumnsPk, key, found) == 0) return 0;
  for (const auto& row : found) rows.push_back(row.second);
  return 1;
}

// Finds the primary key or unique constraint that rests on the given index. When keys is given it
// receives the number of such constraints: -1 if the lookup failed, 0 for none, 1 when the row is
// returned. With 2 or more the result is 0 although matches exist.
std::uint32_t findConstraintOfIndex(HRelationManager& db, const char* table, const char* index, int* keys) {
  int unused = 0;
  int& count = keys ? *keys : unused;
  count = -1;
  HKeyValues key;
  key.addBorrowed(table);
  key.addBorrowed(index);
  RowList rows;
  if (scanSystemIndexRows(db, kDbConstraintsI1, key, rows) == 0) return 0;
  std::uint32_t found = 0;
  int matches = 0;
  for (const auto& row : rows) {
    std::int32_t type = -1;
    if (recordInteger(db.storage, row.second, cc::kConstraintType, type) == 0) return 0;
    // A foreign key row holds the name of a constraint, not of an index, in its index column, so
    // it does not count here.
    if (type != kConstraintPrimaryKey && type != kConstraintUnique) continue;
    ++matches;
    found = row.second;
  }
  count = matches;
  // More than one is a damaged catalog, not an answer.
  return matches == 1 ? found : 0;
}

namespace {

// A catalog row whose numbers contradict the others is damage, not an
// answer; the look-up that met it fails.
int damagedCatalog(HRelationManager& db) {
  if (db.storage.messages) engineMessage(*db.storage.messages, "Corrupted datafile\n", "Поврежденный файл данных\n");
  return 0;
}

// The value types a column of a user's or the engine's own table holds.
bool isColumnType(std::int32_t type) {
  switch (type) {
    case kTypeVarchar:
    case kTypeInteger:
    case kTypeReal:
    case kTypeDate:
    case kTypeRaw:
    case kTypeBlob:
    case kTypeText:
    case kTypeRelation:
    case kTypePageList:
    case kTypeIntegerList:
    case kTypeIndex: return true;
    default: return false;
  }
}

// The description of one column of a table by its name.
int findColumn(HRelationManager& db, const std::string& table, const std::string& column, HColumnDesc& desc) {
  const std::uint32_t row = findColumnRow(db, table.c_str(), column.c_str());
  std::int32_t hasNulls = 0;
  desc.name = HString(column.c_str());
  if (row == 0 || recordInteger(db.storage, row, cc::kColumnType, desc.type) == 0 ||
      recordInteger(db.storage, row, cc::kColumnPos, desc.position) == 0 ||
      recordInteger(db.storage, row, cc::kColumnHasNulls, hasNulls) == 0)
    return 0;
  desc.nullable = hasNulls;
  // A failed read above returns 0 silently; a type number outside the known set is reported as
  // damage.
  return isColumnType(desc.type) ? 1 : damagedCatalog(db);
}

// The key columns of an index (kind 0, over DB$INDICE_COLUMNS) or of a
// constraint (kind 1, over DB$CONS_COLUMNS), in key order.
int loadKeyColumns(HRelationManager& db, int kind, const std::string& table, const std::string& name,
                   std::vector<HColumnDesc>& columns) {
  columns.clear();
  HKeyValues key;
  key.addBorrowed(name.c_str());
  RowList rows;
  const int index = kind == 0 ? kDbIndiceColumnsPk : kDbConsColumnsPk;
  if (scanSystemIndexRows(db, index, key, rows) == 0) return 0;
  std::vector<std::uint32_t> tableColumns;
  // The table's column count is the upper limit for desc.position below. A name without key rows
  // skips this read and succeeds with an empty list.
  if (!rows.empty() && loadColumnRows(db, table.c_str(), tableColumns) == 0) return 0;
  for (const auto& row : rows) {
    std::string column;
    std::int32_t position = 0;
    HColumnDesc desc;
    // The same field numbers serve both relations: 2 gives the column's name and 3 its place in
    // the key.
    if (recordText(db.storage, row.second, 2, column) == 0 || recordInteger(db.storage, row.second, 3, position) == 0 ||
        findColumn(db, table, column, desc) == 0) {
      columns.clear();
      return 0;
    }
    // A key of n columns numbers them 1 to n, each another column of the
    // table: a damaged number is refused before it sizes or indexes
    // anything.
    bool damaged = position < 1 || static_cast<std::size_t>(position) > rows.size() || desc.position < 1 ||
                   static_cast<std::size_t>(desc.position) > tableColumns.size();
    // Slots not yet filled have position 0 and cannot match, because a desc.position below 1 is
    // already marked as damaged.
    for (const HColumnDesc& other : columns) damaged = damaged || other.position == desc.position;
    // Rows may come in another order than the key's, so the list grows to the place needed. In a
    // key of three, a row with position 3 sizes the list to 3 and fills slot 2; positions 1 and 2
    // then fill slots 0 and 1.
    if (!damaged && columns.size() < static_cast<std::size_t>(position))
      columns.resize(static_cast<std::size_t>(position));
    // A slot that already has a position means that two rows claim the same place in the key.
    if (damaged || columns[static_cast<std::size_t>(position - 1)].position != 0) {
      columns.clear();
      return damagedCatalog(db);
    }
    columns[static_cast<std::size_t>(position - 1)] = desc;
  }
  for (const HColumnDesc& c : columns)
    if (c.position == 0) {
      columns.clear();
      return 0;
    }
  return 1;
}

// Fills the catalog row, the unique flag and the key columns of desc. The table's name is read
// from the index row because the key rows name columns only. Foreign keys use this too, for the
// index they refer to.
int loadIndexColumns(HRelationManager& db, std::uint32_t indexRow, HIndexDesc& desc) {
  std::string table;
  std::string name;
  desc.catalogRow = indexRow;
  return recordText(db.storage, indexRow, cc::kIndexTable, table) != 0 &&
                 recordText(db.storage, indexRow, cc::kIndexName, name) != 0 &&
                 recordInteger(db.storage, indexRow, cc::kIndexIsUnique, desc.unique) != 0
             ? loadKeyColumns(db, 0, table, name, desc.columns)
             : 0;
}

// The rows of a system index whose key leads with the table's name, which
// is handed back too.
int scanTableRows(HRelationManager& db, std::uint32_t tableRow, int index, std::string& table, RowList& rows) {
  rows.clear();
  // Callers hold the table's catalog row while the system indexes are keyed by name, so the name
  // is read first.
  if (recordText(db.storage, tableRow, cc::kTableName, table) == 0) return 0;
  HKeyValues key;
  key.addBorrowed(table.c_str());
  return scanSystemIndexRows(db, index, key, rows);
}

}  // namespace

// Loads the table's columns in order of position. Success guarantees that columns[i] is the column
// at position i + 1, which callers can use to index the list directly.
int loadTableColumns(HRelationManager& db, std::uint32_t tableRow, std::vector<HColumnDesc>& columns) {
  columns.clear();
  std::string table;
  RowList rows;
  if (scanTableRows(db, tableRow, kDbColumnsPk, table, rows) == 0) return 0;
  for (const auto& row : rows) {
    std::string name;
    HColumnDesc desc;
    std::int32_t hasNulls = 0;
    if (recordText(db.storage, row.second, cc::kColumnName, name) == 0 ||
        recordInteger(db.storage, row.second, cc::kColumnType, desc.type) == 0 ||
        recordInteger(db.storage, row.second, cc::kColumnPos, desc.position) == 0 ||
        recordInteger(db.storage, row.second, cc::kColumnHasNulls, hasNulls) == 0) {
      columns.clear();
      return 0;
    }
    desc.name = HString(name.c_str());
    desc.nullable = hasNulls;
    if (!isColumnType(desc.type)) {
      columns.clear();
      return damagedCatalog(db);
    }
    columns.push_back(desc);
  }
  std::sort(columns.begin(), columns.end(),
            [](const HColumnDesc& a, const HColumnDesc& b) { return a.position < b.position; });
  // After sorting, positions must run from 1 without a gap or repeat: 1, 3 fails at i = 1, and 1,
  // 2, 2 fails at i = 2.
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].position != static_cast<std::int32_t>(i) + 1) {
      columns.clear();
      return damagedCatalog(db);
    }
  return 1;
}

// Gives the types in order of position, so types[0] belongs to the column at position 1.
int loadTableColumnTypes(HRelationManager& db, std::uint32_t tableRow, std::vector<std::int32_t>& types) {
  types.clear();
  std::vector<HColumnDesc> columns;
  if (loadTableColumns(db, tableRow, columns) == 0) return 0;
  for (const HColumnDesc& c : columns) types.push_back(c.type);
  return 1;
}

// Gives all indexes of the table or none: one that does not load fails the whole call, so a caller
// cannot mistake a partial list for the full one.
int loadTableIndexes(HRelationManager& db, std::uint32_t tableRow, HIndexList& indexes) {
  indexes.clear();
  std::string table;
  RowList rows;
  if (scanTableRows(db, tableRow, kDbIndiceI1, table, rows) == 0) return 0;
  for (const auto& row : rows) {
    auto desc = std::make_unique<HIndexDesc>();
    if (loadIndexColumns(db, row.second, *desc) == 0) {
      indexes.clear();
      return 0;
    }
    indexes.push_back(std::move(desc));
  }
  return 1;
}

// Follows each foreign key from its own constraint row to the constraint it names, and from there
// to the referenced table and index. The index part of a description therefore describes the
// referenced key, while ownColumns holds the columns of this table.
int loadForeignKeys(HRelationManager& db, std::uint32_t tableRow, HForeignKeyList& keys) {
  keys.clear();
  std::string table;
  RowList rows;
  if (scanTableRows(db, tableRow, kDbConstraintsI1, table, rows) == 0) return 0;
  for (const auto& row : rows) {
    std::int32_t type = 0;
    if (recordInteger(db.storage, row.second, cc::kConstraintType, type) == 0) {
      keys.clear();
      return 0;
    }
    // The test relies on the primary key having the lowest type number and the foreign key the
    // highest; a type added outside that range would be reported as damage.
    if (type < kConstraintPrimaryKey || type > kConstraintForeignKey) {
      keys.clear();
      return damagedCatalog(db);
    }
    if (type != kConstraintForeignKey) continue;
    std::string name;
    std::string referenced;
    std::string referencedTable;
    std::string referencedIndex;
    std::int32_t referencedType = -1;
    auto desc = std::make_unique<HForeignKeyDesc>();
    bool ok = recordText(db.storage, row.second, cc::kConstraintName, name) != 0 &&
              recordText(db.storage, row.second, cc::kConstraintIndex, referenced) != 0;
    const std::uint32_t constraint = ok ? findCatalogRow(db, kDbConstraintsPk, referenced.c_str()) : 0;
    // The target must be a primary key or unique constraint, so a foreign key that names another
    // foreign key ends as damage below. The chain stops at the first failed step, before the names
    // it would have read are looked up.
    ok = constraint != 0 && recordInteger(db.storage, constraint, cc::kConstraintType, referencedType) != 0 &&
         (referencedType == kConstraintPrimaryKey || referencedType == kConstraintUnique) &&
         recordText(db.storage, constraint, cc::kConstraintTable, referencedTable) != 0 &&
         recordText(db.storage, constraint, cc::kConstraintIndex, referencedIndex) != 0;
    if (ok) desc->referencedTable = findTableRow(db, referencedTable.c_str());
    const std::uint32_t indexRow = ok ? findCatalogRow(db, kDbIndicePk, referencedIndex.c_str()) : 0;
    // A foreign key names a key of a table with its index; one that names
    // none of them is damage, as is a key whose columns do not load.
    if (!ok || desc->referencedTable == 0 || indexRow == 0) {
      keys.clear();
      return damagedCatalog(db);
    }
    // The referenced columns come from the index's key rows, this table's own from the
    // constraint's; both lists are in key order.
    if (loadIndexColumns(db, indexRow, *desc) == 0 || loadKeyColumns(db, 1, table, name, desc->ownColumns) == 0) {
      keys.clear();
      return 0;
    }
    keys.push_back(std::move(desc));
  }
  return 1;
}

// Joins the columns of the table's primary key and unique constraints into one list, without
// marking where a key ends. A column used by two keys appears twice: keys over columns 1, 2 and 2,
// 3 give 1, 2, 2, 3.
int loadKeyConstraintColumns(HRelationManager& db, std::uint32_t tableRow, std::vector<HColumnDesc>& columns) {
  columns.clear();
  std::string table;
  RowList rows;
  if (scanTableRows(db, tableRow, kDbConstraintsI1, table, rows) == 0) return 0;
  for (const auto& row : rows) {
    std::int32_t type = 0;
    std::string name;
    std::vector<HColumnDesc> keyColumns;
    if (recordInteger(db.storage, row.second, cc::kConstraintType, type) == 0 ||
        recordText(db.storage, row.second, cc::kConstraintName, name) == 0) {
      columns.clear();
      return 0;
    }
    if (type != kConstraintPrimaryKey && type != kConstraintUnique) continue;
    if (loadKeyColumns(db, 1, table, name, keyColumns) == 0) {
      columns.clear();
      return 0;
    }
    columns.insert(columns.end(), keyColumns.begin(), keyColumns.end());
  }
  return 1;
}
