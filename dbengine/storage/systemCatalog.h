#pragma once

#include <cstdint>
#include <span>

// The nine relations and nine indexes that every database file carries to
// describe itself. Their order is the order of the master header's words.

struct HSystemColumn {
  const char* name;
  std::int32_t type;
};

struct HSystemRelation {
  const char* name;
  std::span<const HSystemColumn> columns;
};

// A key column of a system index: its name, type and position in the table.
struct HSystemKey {
  const char* name;
  std::int32_t type;
  std::int32_t position;
};

struct HSystemIndex {
  const char* name;
  int relation;
  std::span<const HSystemKey> keys;
  bool unique;
};

enum HSystemRelationId {
  kDbTables = 0,
  kDbColumns,
  kDbSessions,
  kDbSnapshots,
  kDbConstraints,
  kDbConsColumns,
  kDbIndice,
  kDbIndiceColumns,
  kDbGenerators,
};

enum HSystemIndexId {
  kDbTablesPk = 0,
  kDbColumnsPk,
  kDbIndicePk,
  kDbIndiceColumnsPk,
  kDbConsColumnsPk,
  kDbConstraintsPk,
  kDbConstraintsI1,
  kDbIndiceI1,
  kDbGeneratorsPk,
};

constexpr int kSystemRelationCount = 9;
constexpr int kSystemIndexCount = 9;

// Master page words.
constexpr int kMasterHeaderWords = 20;
constexpr int kMasterStateWord = 0;
constexpr int kMasterVersionWord = 1;
constexpr int kMasterRelationWord = 2;
constexpr int kMasterIndexWord = 11;
constexpr std::uint32_t kMasterVersion = 1;
constexpr std::uint32_t kMasterStateMask = 0x3;

// Constraint types of DB$CONSTRAINTS.
constexpr std::int32_t kConstraintPrimaryKey = 0;
constexpr std::int32_t kConstraintUnique = 1;
constexpr std::int32_t kConstraintForeignKey = 2;

const HSystemRelation& systemRelation(int r);
const HSystemIndex& systemIndex(int i);

// Column positions (1-based) used by the engine's own catalog code.
namespace catalogColumn {
constexpr int kTableName = 1, kTableData = 2, kTableIsSystem = 3;
constexpr int kColumnTable = 1, kColumnName = 2, kColumnType = 3, kColumnPos = 4, kColumnHasNulls = 5;
constexpr int kSessionTransactions = 1, kSessionSavepoints = 2, kSessionStatus = 3;
constexpr int kSnapshotSession = 1, kSnapshotItems = 2, kSnapshotCount = 3, kSnapshotTypes = 4;
constexpr int kConstraintTable = 1, kConstraintName = 2, kConstraintType = 3, kConstraintIndex = 4,
              kConstraintIsSystem = 5;
constexpr int kConsColumnConstraint = 1, kConsColumnName = 2, kConsColumnPos = 3;
constexpr int kIndexTable = 1, kIndexName = 2, kIndexData = 3, kIndexIsSystem = 4, kIndexIsUnique = 5;
constexpr int kIndexColumnIndex = 1, kIndexColumnName = 2, kIndexColumnPos = 3;
}  // namespace catalogColumn

#include <vector>

#include "dbengine/storage/HColumnDesc.h"

// The key list of system index i for the record comparisons.
std::vector<HColumnDesc> systemIndexKeys(int i);
