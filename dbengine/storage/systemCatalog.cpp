/*
 * Describes the engine's own catalog as constant tables: the columns of each system relation, and
 * the key columns of the indexes over them. Callers fetch a relation or an index by its number,
 * and systemIndexKeys turns an index's key into the column descriptions used for ordinary tables.
 * The numbers are used directly as array positions without a range check, so they must be below
 * the matching count.
 */
#include "dbengine/storage/systemCatalog.h"

#include "dbengine/storage/typedValues.h"

namespace {

// Column order fixes where a value sits in the record. TABLE_DATA is second, so after the two
// header words it is word 3, which storeRow and removeRow rely on.
constexpr HSystemColumn kTables[] = {
    {"TABLE_NAME", kTypeVarchar}, {"TABLE_DATA", kTypeRelation}, {"IS_SYSTEM", kTypeInteger}};
constexpr HSystemColumn kColumns[] = {{"TABLE_NAME", kTypeVarchar},
                                      {"COLUMN_NAME", kTypeVarchar},
                                      {"COLUMN_TYPE", kTypeInteger},
                                      {"COLUMN_POS", kTypeInteger},
                                      {"HAS_NULLS", kTypeInteger}};
constexpr HSystemColumn kSessions[] = {
    {"TRANSACTIONS", kTypePageList}, {"SAVEPOINTS", kTypePageList}, {"STATUS", kTypeInteger}};
constexpr HSystemColumn kSnapshots[] = {
    {"SESSION", kTypeInteger}, {"ITEMS", kTypePageList}, {"NUMITEMS", kTypeInteger}, {"TYPES", kTypeIntegerList}};
constexpr HSystemColumn kConstraints[] = {{"CONSTRAINT_TABLE", kTypeVarchar},
                                          {"CONSTRAINT_NAME", kTypeVarchar},
                                          {"CONSTRAINT_TYPE", kTypeInteger},
                                          {"CONSTRAINT_INDEX", kTypeVarchar},
                                          {"IS_SYSTEM", kTypeInteger}};
constexpr HSystemColumn kConsColumns[] = {
    {"CONSTRAINT_NAME", kTypeVarchar}, {"COLUMN_NAME", kTypeVarchar}, {"COLUMN_POS", kTypeInteger}};
constexpr HSystemColumn kIndice[] = {{"TABLE_NAME", kTypeVarchar},
                                     {"INDEX_NAME", kTypeVarchar},
                                     {"INDEX_DATA", kTypeIndex},
                                     {"IS_SYSTEM", kTypeInteger},
                                     {"IS_UNIQUE", kTypeInteger}};
constexpr HSystemColumn kIndiceColumns[] = {
    {"INDEX_NAME", kTypeVarchar}, {"COLUMN_NAME", kTypeVarchar}, {"COLUMN_POS", kTypeInteger}};
constexpr HSystemColumn kGenerators[] = {{"GENERATOR_NAME", kTypeVarchar}, {"CUR_VALUE", kTypeInteger}};

// Position in this array is the relation's number, so entries must not be reordered on their own.
// Too many entries would not compile, but too few would leave empty ones at the end.
constexpr HSystemRelation kRelations[kSystemRelationCount] = {
    {"DB$TABLES", kTables},           {"DB$COLUMNS", kColumns},
    {"DB$SESSIONS", kSessions},       {"DB$SNAPSHOTS", kSnapshots},
    {"DB$CONSTRAINTS", kConstraints}, {"DB$CONS_COLUMNS", kConsColumns},
    {"DB$INDICE", kIndice},           {"DB$INDICE_COLUMNS", kIndiceColumns},
    {"DB$GENERATORS", kGenerators},
};

// The number in a key entry is the column's 1-based position in its table, while the order of
// entries is the order within the key. Both must be kept in step with the column arrays above.
constexpr HSystemKey kTablesPk[] = {{"TABLE_NAME", kTypeVarchar, 1}};
constexpr HSystemKey kColumnsPk[] = {{"TABLE_NAME", kTypeVarchar, 1}, {"COLUMN_NAME", kTypeVarchar, 2}};
// INDEX_NAME is the only key column but has position 2, since TABLE_NAME comes first in kIndice.
constexpr HSystemKey kIndicePk[] = {{"INDEX_NAME", kTypeVarchar, 2}};
constexpr HSystemKey kIndiceColumnsPk[] = {{"INDEX_NAME", kTypeVarchar, 1}, {"COLUMN_POS", kTypeInteger, 3}};
constexpr HSystemKey kConsColumnsPk[] = {{"CONSTRAINT_NAME", kTypeVarchar, 1}, {"COLUMN_POS", kTypeInteger, 3}};
constexpr HSystemKey kConstraintsPk[] = {{"CONSTRAINT_NAME", kTypeVarchar, 2}};
// Key columns need not be neighbours: CONSTRAINT_INDEX is the second part of this key but the
// fourth column of its table.
constexpr HSystemKey kConstraintsI1[] = {{"CONSTRAINT_TABLE", kTypeVarchar, 1}, {"CONSTRAINT_INDEX", kTypeVarchar, 4}};
constexpr HSystemKey kIndiceI1[] = {{"TABLE_NAME", kTypeVarchar, 1}, {"INDEX_NAME", kTypeVarchar, 2}};
constexpr HSystemKey kGeneratorsPk[] = {{"GENERATOR_NAME", kTypeVarchar, 1}};

// The final flag is true for the _PK indexes and false for the two _I1 indexes.
constexpr HSystemIndex kIndexes[kSystemIndexCount] = {
    {"DB$TABLES_PK", kDbTables, kTablesPk, true},
    {"DB$COLUMNS_PK", kDbColumns, kColumnsPk, true},
    {"DB$INDICE_PK", kDbIndice, kIndicePk, true},
    {"DB$INDICE_COLUMNS_PK", kDbIndiceColumns, kIndiceColumnsPk, true},
    {"DB$CONS_COLUMNS_PK", kDbConsColumns, kConsColumnsPk, true},
    {"DB$CONSTRAINTS_PK", kDbConstraints, kConstraintsPk, true},
    {"DB$CONSTRAINTS_I1", kDbConstraints, kConstraintsI1, false},
    {"DB$INDICE_I1", kDbIndice, kIndiceI1, false},
    {"DB$GENERATORS_PK", kDbGenerators, kGeneratorsPk, true},
};

}  // namespace

const HSystemRelation& systemRelation(int r) { return kRelations[r]; }
const HSystemIndex& systemIndex(int i) { return kIndexes[i]; }

// Keeps key order and table positions: index 6, DB$CONSTRAINTS_I1, yields CONSTRAINT_TABLE with
// position 1, then CONSTRAINT_INDEX with position 4.
std::vector<HColumnDesc> systemIndexKeys(int i) {
  std::vector<HColumnDesc> keys;
  for (const HSystemKey& key : kIndexes[i].keys) keys.push_back({HString(key.name), key.type, key.position, 0});
  return keys;
}
