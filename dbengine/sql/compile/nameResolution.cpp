/*
 * Ties the names in a parsed statement to catalog rows, sources and compiled column items. The
 * description must hold the statement's tables and generators before columns are resolved, because
 * the search runs over them. resolveColumn finds the owning source and fills in the reference,
 * resolveColumnItem stores a new item with that owner, and resolveSortColumns looks among existing
 * items first and adds one only for ORDER BY. Names are upper-cased before they are compared, and
 * 0 or null reports failure, except in findIndexByColumns, where 0 is a valid position.
 */
#include "dbengine/sql/compile/nameResolution.h"

#include <memory>

#include "dbengine/sql/HSqlContext.h"
#include "dbengine/sql/compile/HStatementDescription.h"
#include "dbengine/sql/execution/HTableSource.h"
#include "dbengine/sql/parse/sqlLiterals.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/catalogRows.h"
#include "dbengine/storage/systemCatalog.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/text/heapStrings.h"

namespace cc = catalogColumn;

namespace {

// A null name is treated as empty text; strUpper then works in place on the copy, leaving the
// caller's string alone.
std::string upperCopy(const char* name) {
  std::string text = name ? name : "";
  strUpper(text.data());
  return text;
}

// A lookup by name that failed: what earlier steps wrote goes, so that the
// caller's message (or this one) is all the buffer holds.
std::uint32_t notFound(HSqlContext& session, int quiet, const char* english, const char* russian,
                       const std::string& name) {
  // The buffer is emptied even for a quiet look-up; quiet only holds back the new message.
  session.messages().reset();
  if (!quiet) session.say(english, russian, name.c_str());
  return 0;
}

// The column and its qualifier (null without one) of a Name node, both
// upper-cased in place; the column is null for a node of no known shape.
void nameParts(HParseTree& name, const char*& qualifier, const char*& column) {
  qualifier = nullptr;
  column = nullptr;
  // A type 0 node has the column in child 0; a type 1 node has the qualifier in child 0 and the
  // column in child 2, with child 1 skipped.
  if (name.type() == 0 && name.childCount() >= 1) {
    column = upperCaseName(*name.child(0));
  } else if (name.type() == 1 && name.childCount() >= 3) {
    qualifier = upperCaseName(*name.child(0));
    column = upperCaseName(*name.child(2));
  }
}

// ROWID of a table and NEXT_VALUE of a generator: both are the row source's
// column of code kRowNumberCode.
int pseudoColumn(HColumnRef& column, const char* name, std::int32_t type, HQueryTable*& source, HQueryTable* owner) {
  // Row 0 is what isPseudoColumn tests. Always giving 1 lets callers return this result as their
  // own.
  column.columnRow = 0;
  column.word = kRowNumberCode;
  column.name = name;
  column.type = type;
  source = owner;
  return 1;
}

}  // namespace

const char* upperCaseName(HParseTree& token) {
  const std::string upper = upperCopy(token.text().text());
  // The token is rewritten only if its text changes, so resolving the same node a second time
  // leaves it as it is. The result is never null: a token without text gives an empty string.
  if (upper != (token.text().text() ? token.text().text() : "")) token.setText(HString(upper.c_str()));
  return token.text().text() ? token.text().text() : "";
}

std::uint32_t resolveTable(HSqlContext& session, const char* name, int quiet) {
  const std::string upper = upperCopy(name);
  HRelationManager* db = session.relationManager();
  // With no file open the row stays 0, so this ends in the same failure as an unknown name.
  const std::uint32_t row = db ? findTableRow(*db, upper.c_str()) : 0;
  if (row != 0) return row;
  return notFound(session, quiet, "Unable to find table %s\n", "Невозможно найти таблицу %s\n", upper);
}

std::uint32_t resolveGenerator(HSqlContext& session, const char* name, int quiet) {
  const std::string upper = upperCopy(name);
  HRelationManager* db = session.relationManager();
  // Generators are looked up by name through kDbGeneratorsPk; the result and the quiet rule are
  // those of resolveTable.
  const std::uint32_t row = db ? findCatalogRow(*db, kDbGeneratorsPk, upper.c_str()) : 0;
  if (row != 0) return row;
  return notFound(session, quiet, "Unable to find generator %s\n", "Невозможно найти генератор %s\n", upper);
}

int resolveNextValue(HSqlContext& session, const char* qualifier, HStatementDescription& description,
                     HColumnRef& column, HQueryTable*& source) {
  std::vector<HQueryTable*> candidates;
  if (qualifier) {
    const std::string alias = upperCopy(qualifier);
    // All generators with the alias are gathered, not just the first, so that a repeated alias is
    // caught by the count below.
    for (auto& generator : description.generators)
      if (generator->alias == alias) candidates.push_back(generator.get());
    if (candidates.empty()) {
      session.say("Generator with alias %s not found\n", "Генератор с псевдонимом %s не найден\n", alias.c_str());
      return 0;
    }
  } else {
    for (auto& generator : description.generators) candidates.push_back(generator.get());
  }
  // Exactly one generator must remain. Without a qualifier, NEXT_VALUE fails both when the
  // statement has no generator and when it has two.
  if (candidates.size() != 1) {
    session.say("Unable to locate generator\n", "Невозможно определить генератор\n");
    return 0;
  }
  return pseudoColumn(column, "NEXT_VALUE", kTypeInteger, source, candidates[0]);
}

// The two pseudo columns are settled before the catalog is searched. column and source are written
// only on success, so a failed call leaves them as they were.
int resolveColumn(HSqlContext& session, HParseTree& name, HStatementDescription& description, HColumnRef& column,
                  HQueryTable*& source) {
  const char* qualifier = nullptr;
  const char* columnName = nullptr;
  nameParts(name, qualifier, columnName);
  if (!columnName) {
    session.say("Invalid parsing\n", "Неправильный разбор команды\n");
    return 0;
  }
  const std::string wanted = columnName;
  // NEXT_VALUE belongs to generators, so the tables are not searched for it.
  if (wanted == "NEXT_VALUE") return resolveNextValue(session, qualifier, description, column, source);

  std::vector<HQueryTable*> candidates;
  if (qualifier) {
    for (auto& table : description.tables) {
      // The qualifier is already in upper case here, so an alias matches only if it is stored in
      // upper case too.
      if (table->alias == qualifier) {
        candidates.push_back(table.get());
        break;
      }
    }
    if (candidates.empty()) {
      session.say("Table with alias %s not found\n", "Таблица с псевдонимом %s не найдена\n", qualifier);
      return 0;
    }
  } else {
    for (auto& table : description.tables) candidates.push_back(table.get());
  }

  if (wanted == "ROWID") {
    // Every table has a ROWID, so the name alone fits only a statement with a single table; a
    // qualifier has already cut the candidates to one.
    if (candidates.size() != 1) {
      session.say("Unable to locate table for ROWID column\n", "Невозможно определить таблицу для столбца ROWID\n");
      return 0;
    }
    return pseudoColumn(column, "ROWID", kTypeRowId, source, candidates[0]);
  }

  HRelationManager* db = session.relationManager();
  if (!db) return 0;
  std::uint32_t row = 0;
  HQueryTable* owner = nullptr;
  // The search goes on after a hit, since a second table with the same column makes the name
  // ambiguous. A qualified name has one candidate and can't run into this.
  for (HQueryTable* candidate : candidates) {
    const std::uint32_t found = findColumnRow(*db, candidate->name.c_str(), wanted.c_str());
    if (found == 0) continue;
    if (owner) {
      session.say("Column %s is ambitiously defined\n", "Столбец %s определен не однозначно\n", wanted.c_str());
      return 0;
    }
    owner = candidate;
    row = found;
  }
  if (!owner) {
    // The line is put together in pieces and ended last: for tables A and B it closes with "in
    // tables A,B".
    session.say("Unable to find column %s in tables", "Невозможно найти столбец %s в таблицах", wanted.c_str());
    for (std::size_t i = 0; i < candidates.size(); ++i)
      session.messages().printf("%s%s", i == 0 ? " " : ",", candidates[i]->name.c_str());
    session.messages().printf("\n");
    return 0;
  }
  std::int32_t type = 0;
  std::int32_t position = 0;
  // The table's columns load only when their positions number them 1 to n
  // and their types are known: a damaged position would size and index the
  // plan's row buffers, or read one column's value as another's.
  // They are loaded once per table of a statement: the catalog does not
  // change while the statement compiles.
  if (recordInteger(db->storage, row, cc::kColumnType, type) == 0 ||
      recordInteger(db->storage, row, cc::kColumnPos, position) == 0)
    return 0;
  // A negative count marks a table not loaded yet. It is set only after a successful load, so a
  // failed one is never taken for a checked table.
  if (owner->columnCount < 0) {
    std::vector<HColumnDesc> columns;
    if (loadTableColumns(*db, owner->catalogRow, columns) == 0) return 0;
    owner->columnCount = static_cast<std::int32_t>(columns.size());
  }
  // Positions count from 1: with three columns, 1 to 3 pass and give words 2 to 4.
  if (position < 1 || position > owner->columnCount) {
    session.say("Corrupted datafile\n", "Поврежденный файл данных\n");
    return 0;
  }
  column.columnRow = row;
  column.word = position + 1;
  column.name = wanted;
  column.type = type;
  source = owner;
  return 1;
}

// Each call makes a new item, even for a column met before. It belongs to its source afterwards,
// and the caller only gets a pointer to it.
HQueryColumn* resolveColumnItem(HSqlContext& session, HParseTree& name, HStatementDescription& description) {
  auto item = std::make_unique<HQueryColumn>();
  HQueryTable* source = nullptr;
  if (!resolveColumn(session, name, description, *item, source) || !source) return nullptr;
  // ROWID and NEXT_VALUE share the word, so the type tells them apart. Only ROWID needs rowNumber
  // and the change to INTEGER; NEXT_VALUE already has that type.
  if (item->word == kRowNumberCode && item->type == kTypeRowId) {
    item->rowNumber = 1;
    item->type = kTypeInteger;
  }
  HQueryColumn* made = item.get();
  // The vector holds pointers, so the returned item stays where it is as more are added. Its index
  // here is also its place in outputCodes.
  source->columns.push_back(std::move(item));
  return made;
}

// Accepts a select list number (type 1) or a column name (type 0) and gives an item that the
// description or one of its tables owns.
HQueryColumn* resolveSortColumns(HSqlContext& session, HParseTree& sortItem, HStatementDescription& description,
                                 int isOrder) {
  const char* word = isOrder ? "ORDER" : "GROUP";
  if (sortItem.type() == 1 && sortItem.childCount() >= 1) {
    std::int32_t n = 0;
    if (readSqlInteger(sortItem.child(0)->text().text(), n)) {
      for (HQueryColumn* item : description.selectItems)
        if (item->outputPosition == n - 1) return item;
    }
    session.say("%s BY column %d not found\n", "%s BY столбец %d не найден\n", word, n);
    return nullptr;
  }
  if (sortItem.type() != 0 || sortItem.childCount() < 1) {
    session.say("Invalid parsing\n", "Неправильный разбор команды\n");
    return nullptr;
  }
  HParseTree& name = *sortItem.child(0);
  const char* qualifier = nullptr;
  const char* column = nullptr;
  nameParts(name, qualifier, column);
  if (!column) {
    session.say("Invalid parsing\n", "Неправильный разбор команды\n");
    return nullptr;
  }
  HQueryColumn* match = nullptr;
  // Names are matched against the output names of the tables' column items only. Function and
  // literal items are not searched here, but a number can still select them.
  for (auto& table : description.tables) {
    if (qualifier && table->alias != qualifier) continue;
    for (auto& item : table->columns) {
      if (item->outputName != column) continue;
      // Two items with the same output name are refused even if both read the same column.
      if (match) {
        const std::string shown = qualifier ? std::string(qualifier) + "." + column : std::string(column);
        session.say("Column %s of %s BY is ambitiously defined\n", "Столбец %s %s BY определен неоднозначно\n",
                    shown.c_str(), word);
        return nullptr;
      }
      match = item.get();
    }
  }
  if (match) return match;
  // GROUP BY may only name an item that exists; ORDER BY goes on to look for a column that was not
  // selected.
  if (!isOrder) {
    session.say("%s column %s not found\n", "%s BY столбец %s не найден\n", word, column);
    return nullptr;
  }
  // A column brought in only for sorting is neither grouped nor aggregated, so it would have no
  // single value for a group.
  if (description.hasAggregates) {
    session.say("Invalid ORDER BY column %s\n", "Неправильный столбец %s в ORDER BY\n", column);
    return nullptr;
  }
  // The new item is read from its table but keeps outputPosition -1, which leaves it out of the
  // select list.
  return resolveColumnItem(session, name, description);
}

int loadTableColumns(HSqlContext& session, const char* name, std::vector<std::uint32_t>& rows) {
  // Emptied first, so that rows holds nothing from an earlier call when no file is open.
  rows.clear();
  HRelationManager* db = session.relationManager();
  return db ? loadColumnRows(*db, upperCopy(name).c_str(), rows) : 0;
}

int checkColumnName(HSqlContext& session, const char* name) {
  const std::string upper = upperCopy(name);
  // Any spelling is refused, "RowId" included, because resolveColumn takes this name as the pseudo
  // column before it looks in the catalog.
  if (upper != "ROWID") return 1;
  session.say("Column can't have name %s\n", "Столбец не может иметь имя %s\n", upper.c_str());
  return 0;
}

// Gives the position of the first index with exactly these columns in this order, whatever the
// case. An index on (A, B) matches a, b but neither b, a nor a alone.
int findIndexByColumns(const HIndexList& indexes, const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    const std::vector<HColumnDesc>& columns = indexes[i]->columns;
    if (columns.size() != names.size()) continue;
    std::size_t k = 0;
    while (k < names.size() && upperCopy(columns[k].name.text()) == upperCopy(names[k].c_str())) ++k;
    if (k == names.size()) return static_cast<int>(i);
  }
  return -1;
}

std::uint32_t findKeyConstraintOfIndex(HSqlContext& session, std::uint32_t indexRow) {
  HRelationManager* db = session.relationManager();
  std::string table;
  std::string index;
  std::uint32_t row = 0;
  // Stays -1 when the look-up is not reached, so that neither row count message appears and only
  // the last one is given.
  int keys = -1;
  if (db && recordText(db->storage, indexRow, cc::kIndexTable, table) != 0 &&
      recordText(db->storage, indexRow, cc::kIndexName, index) != 0)
    row = findConstraintOfIndex(*db, table.c_str(), index.c_str(), &keys);
  // The catalog look-up's own line comes first, as for any single-row fetch.
  if (keys == 0) session.say("No rows are fetched\n", "Данные отсутствуют\n");
  if (keys > 1) session.say("More then one row are fetched\n", "Извлечено больше одной записи\n");
  // With no matching constraint this follows the "No rows" line. The index name in it is empty if
  // the index row could not be read.
  if (row == 0)
    session.say("Unable to find constraint of index %s\n", "Невозможно найти ограничение с индексом %s\n",
                index.c_str());
  return row;
}

int checkChangeableTable(HSqlContext& session, std::uint32_t tableRow, const char* name) {
  HRelationManager* db = session.relationManager();
  // Starts as a system table, so that a closed file or an unreadable flag refuses the change; only
  // a flag read as 0 allows it.
  std::int32_t isSystem = 1;
  if (db && recordInteger(db->storage, tableRow, cc::kTableIsSystem, isSystem) != 0 && isSystem == 0) return 1;
  session.say("Table %s is a system table and can't be changed\n", "Таблица %s системная и не может быть изменена\n",
              upperCopy(name).c_str());
  return 0;
}
