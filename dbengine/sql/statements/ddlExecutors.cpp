/*
 * Carries out CREATE TABLE, CREATE GENERATOR, the adding of constraints and CREATE INDEX by
 * inserting rows into the system tables as the root session. Each statement opens with begin,
 * carries its result in ok and ends in finish, which passes that result to the end of the root
 * transaction; after begin has succeeded, a failing step therefore must not return early from the
 * statement itself. The helpers only report 0 or 1 and leave the ending to their caller. Names are
 * upper-cased as they leave the parse tree, and the comparisons with catalog names rely on that.
 */
#include "dbengine/sql/statements/ddlExecutors.h"

#include <memory>

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/sql/compile/nameResolution.h"
#include "dbengine/sql/compile/queryCompiler.h"
#include "dbengine/sql/parse/sqlGrammar.h"
#include "dbengine/storage/HForeignKeyDesc.h"
#include "dbengine/storage/HKeyValues.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/catalogLookups.h"
#include "dbengine/storage/catalogRows.h"
#include "dbengine/storage/engineErrors.h"
#include "dbengine/storage/integrityConstraints.h"
#include "dbengine/storage/orderedIndexes.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/rowOperations.h"
#include "dbengine/storage/systemCatalog.h"
#include "dbengine/storage/transactions.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/text/heapStrings.h"
#include "foundation/text/langText.h"

namespace cc = catalogColumn;

namespace {

// What the helpers share during one statement. It holds references only, so it must not outlive
// the session or its open file.
struct Definition {
  HRelationManager& db;
  HSessionRecord& root;
  HEngineSession& session;
};

// A missing node or a node without text gives an empty string, so callers need no null check of
// their own.
std::string upperText(const HParseTree* node) {
  std::string text = node && node->text().text() ? node->text().text() : "";
  strUpper(text.data());
  return text;
}

// The identifiers of a parenthesised list, upper-cased.
std::vector<std::string> identifiers(const HParseTree* list) {
  // For (a, b) the children are the opening parenthesis, a, the comma, b and the closing
  // parenthesis, so positions 1 and 3 give A and B.
  std::vector<std::string> names;
  // An empty list is its parentheses and a filler after them.
  if (!list || list->childCount() < 3 || list->child(list->childCount() - 1)->text().length() == 0) return names;
  // Items stand between the parentheses, at the odd positions.
  for (int i = 1; i < list->childCount() - 1; i += 2)
    if (list->child(i)->text().length() > 0) names.push_back(upperText(list->child(i)));
  return names;
}

// The values stand in the system table's column order. The new row's number is dropped here;
// createIndexEntries, which needs it, calls insertTableRow itself.
int insertCatalogRow(Definition& d, int relation, std::initializer_list<HTypedValue> values) {
  std::int32_t row = -1;
  return insertTableRow(d.db, d.db.systemTableRow(relation), values.begin(), static_cast<int>(values.size()), d.root,
                        row);
}

// The root session and its file, or null when no file is open.
std::unique_ptr<Definition> begin(HEngineSession& session) {
  HRelationManager* db = session.relationManager();
  HSessionRecord* root = session.rootSession();
  if (!db || !db->isOpen() || !root) return nullptr;
  return std::unique_ptr<Definition>(new Definition{*db, *root, session});
}

// The one way out for a statement that has begun: success and failure both go through it, so the
// root transaction is ended either way.
int finish(Definition& d, int ok, const char* message) { return endRootTransaction(d.db, d.root, ok, message); }

// The table's catalog row, refused for the engine's own tables: their
// rows are the catalog, and only the engine may change its shape.
std::uint32_t alterableTable(Definition& d, const std::string& name) {
  const std::uint32_t row = resolveTable(d.session, name.c_str(), 0);
  return row != 0 && checkChangeableTable(d.session, row, name.c_str()) != 0 ? row : 0;
}

// The key columns in the listed order.
int matchKeyColumns(Definition& d, const std::vector<HColumnDesc>& columns, const std::vector<std::string>& names,
                    std::vector<HColumnDesc>& keys) {
  keys.clear();
  // Marks table columns already used, to catch a name listed twice. With table columns A, B, C and
  // the list C, A the keys come out as C, A, because the order of an index is that of the list. An
  // empty list succeeds with no keys, which the callers have to refuse.
  std::vector<bool> seen(columns.size(), false);
  for (const std::string& name : names) {
    std::size_t i = 0;
    while (i < columns.size() && name != columns[i].name.text()) ++i;
    if (i == columns.size()) {
      d.session.say("Column %s is not found\n", "Столбец %s не найден\n", name.c_str());
      return 0;
    }
    if (seen[i]) {
      d.session.say("Column %s is duplicated\n", "Столбец %s дублируется\n", name.c_str());
      return 0;
    }
    seen[i] = true;
    keys.push_back(columns[i]);
  }
  return 1;
}

// Returns 0 so that a caller can report the count and clear its ok in one assignment.
int invalidNumberOfColumns(HEngineSession& session, int count) {
  session.say("Invalid number of columns %d\n", "Неправильное количество столбцов %d\n", count);
  return 0;
}

// Enters a PRIMARY KEY or UNIQUE constraint: its row, one row per key column, then a unique index
// of the same name that enforces it. Rows inserted before a failure stay until the caller's finish
// ends the transaction.
int addKeyConstraint(Definition& d, std::uint32_t tableRow, const std::string& table, const std::string& name,
                     const std::vector<HColumnDesc>& keys, std::int32_t kind) {
  const std::int32_t zero = 0;
  // The fourth value names the key constraint this one rests on. A key rests on itself, so its own
  // name appears twice; addForeignKey puts the referenced key's name there.
  if (insertCatalogRow(d, kDbConstraints,
                       {{kTypeVarchar, table.c_str()},
                        {kTypeVarchar, name.c_str()},
                        {kTypeInteger, &kind},
                        {kTypeVarchar, name.c_str()},
                        {kTypeInteger, &zero}}) == 0)
    return 0;
  // Column positions in the catalog count from 1 while the vector counts from 0, so position 1 is
  // keys[0].
  for (std::int32_t k = 1; k <= static_cast<std::int32_t>(keys.size()); ++k) {
    const HColumnDesc& column = keys[static_cast<std::size_t>(k - 1)];
    // Key columns must be declared NOT NULL. The test comes before the column's own row is
    // inserted, but the constraint row and those of earlier columns are already in place.
    if (column.nullable != 0) {
      return d.session.fail(
          kErrorNullableKeyColumn, "NULL column %s can not be in PRIMARY KEY/UNIQUE\n",
          "Столбец %s с нулевыми значениями не могут быть в составе первичного ключа или уникального ограничения\n",
          column.name.text());
    }
    if (insertCatalogRow(d, kDbConsColumns,
                         {{kTypeVarchar, name.c_str()}, {kTypeVarchar, column.name.text()}, {kTypeInteger, &k}}) == 0)
      return 0;
  }
  if (createIndexEntries(d.session, tableRow, table, name, keys, 1) == 0) return 0;
  // A key that the rows already break would hold only for the rows to come.
  HIndexList indexes;
  // The table's indexes are loaded afresh to get the description of the one just built, which is
  // then recognised by its name.
  if (loadTableIndexes(d.db, tableRow, indexes) == 0) return 0;
  for (const auto& index : indexes) {
    std::string indexName;
    if (recordText(d.db.storage, index->catalogRow, cc::kIndexName, indexName) == 0) return 0;
    if (indexName == name) return checkExistingUniqueKey(d.db, tableRow, *index);
  }
  // Reached only when the new index is not among the table's indexes, which counts as a failure
  // because the key could not be checked.
  return 0;
}

// Enters a foreign key that refers to a key constraint by name, then tests the rows already in the
// table against it. No index is built on the referencing columns.
int addForeignKey(Definition& d, std::uint32_t tableRow, const std::string& table, const std::string& name,
                  const std::string& referencedName, const std::vector<HColumnDesc>& keys,
                  const std::vector<std::string>& referencedColumns) {
  const std::uint32_t referenced = resolveTable(d.session, referencedName.c_str(), 0);
  if (referenced == 0) return 0;
  HIndexList indexes;
  if (loadTableIndexes(d.db, referenced, indexes) == 0) return 0;
  // The referenced columns must match an index of the referenced table; a negative result means
  // that none does.
  const int found = findIndexByColumns(indexes, referencedColumns);
  if (found < 0) {
    d.session.say("Unable to find match primary or unique key\n",
                  "Невозможно найти соответствующий первичный или уникальный ключ\n");
    return 0;
  }
  const HIndexDesc* match = indexes[static_cast<std::size_t>(found)].get();
  // A matching index is not enough: it must belong to a key constraint, whose name goes into the
  // new row. An index made by CREATE INDEX has no such constraint to name.
  const std::uint32_t constraint = findKeyConstraintOfIndex(d.session, match->catalogRow);
  std::string constraintName;
  if (constraint == 0 || recordText(d.db.storage, constraint, cc::kConstraintName, constraintName) == 0) return 0;
  const std::int32_t type = kConstraintForeignKey;
  const std::int32_t zero = 0;
  if (insertCatalogRow(d, kDbConstraints,
                       {{kTypeVarchar, table.c_str()},
                        {kTypeVarchar, name.c_str()},
                        {kTypeInteger, &type},
                        {kTypeVarchar, constraintName.c_str()},
                        {kTypeInteger, &zero}}) == 0)
    return 0;
  for (std::int32_t k = 1; k <= static_cast<std::int32_t>(keys.size()); ++k) {
    const HColumnDesc& column = keys[static_cast<std::size_t>(k - 1)];
    if (insertCatalogRow(d, kDbConsColumns,
                         {{kTypeVarchar, name.c_str()}, {kTypeVarchar, column.name.text()}, {kTypeInteger, &k}}) == 0)
      return 0;
  }
  // The description joins both sides: columns, uniqueness and catalog row come from the referenced
  // index, ownColumns from the table being altered. It lives only for the check of the existing
  // rows.
  HForeignKeyDesc key;
  key.columns = match->columns;
  key.unique = match->unique;
  key.catalogRow = match->catalogRow;
  key.ownColumns = keys;
  key.referencedTable = referenced;
  std::vector<std::uint32_t> counted;
  return checkExistingReferences(d.db, tableRow, key, counted);
}

}  // namespace

// Builds the index from the table's rows and enters it in the catalog. It gets its own Definition
// for the same root session but does not finish, so its rows belong to the transaction that the
// calling statement ends.
int createIndexEntries(HEngineSession& session, std::uint32_t tableRow, const std::string& tableName,
                       const std::string& indexName, const std::vector<HColumnDesc>& keys, std::int32_t unique) {
  std::unique_ptr<Definition> d = begin(session);
  if (!d) return 0;
  const std::uint32_t handle = buildIndex(d->db.storage, tableRow, keys);
  if (handle == 0) return 0;
  // The row is stored without its index, which it takes only once it
  // stands: a failed insert may or may not have freed what it was given.
  const std::int32_t zero = 0;
  std::int32_t row = -1;
  const HTypedValue values[] = {{kTypeVarchar, tableName.c_str()},
                                {kTypeVarchar, indexName.c_str()},
                                {kTypeIndex, nullptr},
                                {kTypeInteger, &zero},
                                {kTypeInteger, &unique}};
  std::uint32_t element = 0;
  // The row goes in with a null index value, is found again by its number, and only then gets the
  // handle. Until that last write succeeds nothing in the catalog refers to the index, so a
  // failure in any of the three steps has to drop it here.
  if (insertTableRow(d->db, d->db.systemTableRow(kDbIndice), values, 5, d->root, row) == 0 ||
      getRow(d->db.storage, d->db.systemRelationOf(kDbIndice), row, element) == 0 ||
      setRecordWord(d->db.storage, element, cc::kIndexData + 1, handle) == 0) {
    dropIndex(d->db.storage, handle);
    return 0;
  }
  // From here on the catalog row holds the handle, so a failure no longer drops the index
  // directly; that would leave the row pointing at a dropped index.
  for (std::int32_t k = 1; k <= static_cast<std::int32_t>(keys.size()); ++k) {
    const HColumnDesc& column = keys[static_cast<std::size_t>(k - 1)];
    if (insertCatalogRow(*d, kDbIndiceColumns,
                         {{kTypeVarchar, indexName.c_str()}, {kTypeVarchar, column.name.text()}, {kTypeInteger, &k}}) ==
        0)
      return 0;
  }
  return 1;
}

int createTable(HEngineSession& session, HParseTree& tree) {
  std::unique_ptr<Definition> d = begin(session);
  if (!d) return 0;
  const std::string name = upperText(tree.child(sqlTree::kCreateTableName));
  const std::int32_t zero = 0;
  // The table's row goes in first, with a null relation value, and the column rows below refer to
  // it by name.
  int ok =
      insertCatalogRow(*d, kDbTables, {{kTypeVarchar, name.c_str()}, {kTypeRelation, nullptr}, {kTypeInteger, &zero}});
  std::vector<const HParseTree*> definitions;
  const HParseTree* list = tree.child(sqlTree::kCreateTableColumns);
  // Definitions stand at the odd positions between the separators; a node with a negative type is
  // not a definition and is skipped.
  for (int i = 1; list && i < list->childCount(); i += 2)
    if (list->child(i)->type() >= 0) definitions.push_back(list->child(i));
  if (ok != 0 && definitions.empty()) {
    session.say("Empty tables are not permitted\n", "Таблицы без столбцов запрещены\n");
    ok = 0;
  }
  // A row is one element: its stamp and link words and one word per
  // column. A table whose rows cannot be stored is refused now rather than
  // at every INSERT.
  const int maxColumns = (d->db.storage.alloc->maxElementSize() - kRecordHeaderBytes) / 4;
  // With 1000 bytes left after the header the limit is 250: a table of 250 columns passes and one
  // of 251 is refused.
  if (ok != 0 && static_cast<int>(definitions.size()) > maxColumns)
    ok = invalidNumberOfColumns(session, static_cast<int>(definitions.size()));
  std::int32_t position = 1;
  for (const HParseTree* definition : definitions) {
    // The first failure ends the loop, so no later column adds a message or a row.
    if (ok == 0) break;
    std::int32_t type = 0;
    // A failed parse leaves type at 0, but the checks of ok below keep that value out of the
    // catalog.
    ok = parseTypeName(session, type, *definition->child(1));
    const std::string column = upperText(definition->child(0));
    if (ok != 0) ok = checkColumnName(session, column.c_str());
    // NOT NULL is the nullability's first form; NULL and nothing allow NULL.
    const std::int32_t hasNulls = definition->child(2)->type() == 0 ? 0 : 1;
    if (ok != 0)
      ok = insertCatalogRow(*d, kDbColumns,
                            {{kTypeVarchar, name.c_str()},
                             {kTypeVarchar, column.c_str()},
                             {kTypeInteger, &type},
                             {kTypeInteger, &position},
                             {kTypeInteger, &hasNulls}});
    ++position;
  }
  return finish(*d, ok, langText("Table created\n", "Таблица создана\n"));
}

int createGenerator(HEngineSession& session, HParseTree& tree) {
  std::unique_ptr<Definition> d = begin(session);
  if (!d) return 0;
  const std::string name = upperText(tree.child(sqlTree::kGeneratorName));
  const std::int32_t one = 1;
  // The second value is the number the generator's row starts with, 1.
  const int ok = insertCatalogRow(*d, kDbGenerators, {{kTypeVarchar, name.c_str()}, {kTypeInteger, &one}});
  return finish(*d, ok, langText("Generator created\n", "Генератор создан\n"));
}

int addConstraint(HEngineSession& session, HParseTree& tree) {
  std::unique_ptr<Definition> d = begin(session);
  if (!d) return 0;
  const HParseTree* action = tree.child(sqlTree::kAlterAction);
  const std::string table = upperText(tree.child(sqlTree::kAlterTableName));
  const std::string name = upperText(action->child(2));
  const HParseTree* definition = action->child(3);
  const std::uint32_t tableRow = alterableTable(*d, table);
  std::vector<HColumnDesc> columns;
  std::vector<HColumnDesc> keys;
  // The steps run left to right and stop at the first 0: the columns can be loaded only for a
  // table that was found and may be altered, and the names can be matched only against loaded
  // columns.
  int ok = tableRow != 0 && loadTableColumns(d->db, tableRow, columns) != 0 &&
           matchKeyColumns(*d, columns, identifiers(definition->child(1)), keys) != 0;
  // An empty list passes the matching, so it is refused here. Testing ok first avoids a second
  // message after an earlier failure.
  if (ok != 0 && keys.empty()) ok = invalidNumberOfColumns(session, 0);
  if (ok != 0) {
    // Form 0 is a key, with PRIMARY KEY or UNIQUE told apart by its first child. Form 1 is a
    // foreign key, with the referenced table in child 3 and its columns in child 4.
    if (definition->type() == 0) {
      ok = addKeyConstraint(*d, tableRow, table, name, keys,
                            definition->child(0)->type() == 0 ? kConstraintPrimaryKey : kConstraintUnique);
    } else if (definition->type() == 1) {
      ok = addForeignKey(*d, tableRow, table, name, upperText(definition->child(3)), keys,
                         identifiers(definition->child(4)));
    } else {
      session.say("Invalid parsing result", "Неверный результат разбора");
      ok = 0;
    }
  }
  // The text is prepared whatever the result; finish receives it together with ok.
  HStringBuilder message;
  engineMessage(message, "Constraint %s created\n", "Ограничение %s создано\n", name.c_str());
  return finish(*d, ok, message.text());
}

int createIndex(HEngineSession& session, HParseTree& tree) {
  std::unique_ptr<Definition> d = begin(session);
  if (!d) return 0;
  const HParseTree* action = tree.child(sqlTree::kAlterAction);
  const std::string table = upperText(tree.child(sqlTree::kAlterTableName));
  const std::string name = upperText(action->child(2));
  const std::uint32_t tableRow = alterableTable(*d, table);
  std::vector<HColumnDesc> columns;
  std::vector<HColumnDesc> keys;
  int ok = tableRow != 0 && loadTableColumns(d->db, tableRow, columns) != 0 &&
           matchKeyColumns(*d, columns, identifiers(action->child(3)->child(0)), keys) != 0;
  if (ok != 0 && keys.empty()) ok = invalidNumberOfColumns(session, 0);
  // The last argument makes the index non-unique, so duplicate values in the table are no obstacle
  // and, unlike for a key constraint, no check of the existing rows follows.
  if (ok != 0) ok = createIndexEntries(session, tableRow, table, name, keys, 0);
  HStringBuilder message;
  engineMessage(message, "Index %s created\n", "Индекс %s создан\n", name.c_str());
  return finish(*d, ok, message.text());
}
