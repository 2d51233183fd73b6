/*
 * Owns the whole description of a database and answers questions that span its tables. The
 * constructor and completeLists create owning lists, so deleting the description deletes its
 * tables, views, held blocks and sequences. Keys and references point at tables and columns inside
 * the same description, which is why addReference looks up its target here and why markIdColumns
 * can change a column through a key. A list whose allocation failed stays null, and the methods
 * treat it as empty.
 */
#include "dbaccess/schema/RDBDesc.h"

#include <cstring>
#include <new>
#include <string>

#include "dbaccess/schema/descSort.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/text/HStringBuilder.h"

RDBDesc::RDBDesc(std::int32_t databaseVersion) : version(databaseVersion) { completeLists(); }

RDBDesc::~RDBDesc() {
  delete tables;
  delete views;
  delete heldBlocks;
  delete seqs;
}

void RDBDesc::forgetMembers() {
  tables = nullptr;
  views = nullptr;
  heldBlocks = nullptr;
  seqs = nullptr;
}

// Creates only what is null, so it can be called again without losing content. Tables and views
// are then completed in turn, which after a read reaches the lists inside them.
void RDBDesc::completeLists() {
  constexpr std::uint32_t owning = HPtrArrayBase::kOwning;
  if (!tables) tables = new (std::nothrow) HPtrArray<RDBDescTable>(owning, 10, 10);
  if (!views) views = new (std::nothrow) HPtrArray<RDBDescView>(owning, 10, 10);
  if (!heldBlocks) heldBlocks = new (std::nothrow) HPtrArray<HPointerHolder>(owning, 10, 10);
  if (!seqs) seqs = new (std::nothrow) HPtrArray<RDBDescSequence>(owning, 10, 10);
  for (int i = 0; tables && i < tables->count(); ++i)
    if (tables->at(i)) tables->at(i)->completeLists();
  for (int i = 0; views && i < views->count(); ++i)
    if (views->at(i)) views->at(i)->completeLists();
}

RDBDescTable* RDBDesc::findTable(const char* tableName) const {
  for (int i = 0; tables && i < tables->count(); ++i) {
    RDBDescTable* table = tables->at(i);
    if (table && compareDescNames(table->name, tableName) == 0) return table;
  }
  return nullptr;
}

RDBDescColumn* RDBDesc::findColumn(const char* qualifiedName) const {
  // Splits at the first dot: "orders.id" looks for column "id" in table "orders", while "a.b.c"
  // looks for a column named "b.c" in table "a".
  const char* dot = qualifiedName ? std::strchr(qualifiedName, '.') : nullptr;
  if (!dot) return nullptr;
  const std::string tableName(qualifiedName, dot);
  RDBDescTable* table = findTable(tableName.c_str());
  if (!table) return nullptr;
  for (int i = 0; table->columns && i < table->columns->count(); ++i) {
    RDBDescColumn* column = table->columns->at(i);
    if (column && compareDescNames(column->name, dot + 1) == 0) return column;
  }
  return nullptr;
}

int RDBDesc::addReference(RDBDescTable* from, const char* suffix, const char* keyName, RDBDescColumn* first,
                          RDBDescColumn* second) {
  if (!from || !from->refs) return 0;
  RDBDescTable* target = nullptr;
  RDBDescUnique* key = nullptr;
  for (int i = 0; tables && i < tables->count(); ++i) {
    RDBDescTable* table = tables->at(i);
    for (int k = 0; table && table->uniques && k < table->uniques->count(); ++k) {
      RDBDescUnique* unique = table->uniques->at(k);
      // Key names compare exactly, unlike table and column names. The loops do not stop at a
      // match, so a later key of the same name replaces an earlier one.
      if (unique && unique->name && keyName && std::strcmp(unique->name, keyName) == 0) {
        target = table;
        key = unique;
      }
    }
  }
  if (!target) return 0;
  HStringBuilder name;
  // With table ORDERS and suffix CUST the reference is named ORDERS_CUST.
  name.printf("%s_%s", from->name, suffix);
  RDBDescReference* reference = new (std::nothrow) RDBDescReference(name.text(), target, key, first);
  if (!reference) return 0;
  if (second && reference->cols) reference->cols->add(second);
  // From here on the table's list owns the reference; the target table, the key and the columns
  // are only pointed at.
  from->refs->add(reference);
  return 1;
}

void RDBDesc::sortTables(HProgress* progress) {
  sortDescList(
      tables, [](RDBDescTable* a, RDBDescTable* b) { return compareDescNames(a->name, b->name); }, true, progress);
}

namespace {
// Writes through the shared column pointer, so the change shows in the table's own column list
// too. Keys of several columns stay as they are, and a column already marked is no longer
// kColumnInteger, so a second run changes nothing.
void markSingleInteger(HPtrArray<RDBDescColumn>* cols) {
  if (cols && cols->count() == 1 && cols->at(0) && cols->at(0)->type == kColumnInteger)
    cols->at(0)->type = kColumnObjectId;
}
}  // namespace

void RDBDesc::markIdColumns() {
  for (int i = 0; tables && i < tables->count(); ++i) {
    RDBDescTable* table = tables->at(i);
    for (int k = 0; table && table->uniques && k < table->uniques->count(); ++k) {
      RDBDescUnique* unique = table->uniques->at(k);
      if (unique && unique->primary) markSingleInteger(unique->cols);
    }
  }
  for (int i = 0; tables && i < tables->count(); ++i) {
    RDBDescTable* table = tables->at(i);
    // Every single integer column of a reference is marked, whether or not the key it refers to is
    // a primary one.
    for (int k = 0; table && table->refs && k < table->refs->count(); ++k)
      if (table->refs->at(k)) markSingleInteger(table->refs->at(k)->cols);
  }
}

HString RDBDesc::describe() const {
  HStringBuilder text;
  // The listings of tables and sequences already end with a line end, so the added one leaves a
  // blank line after each.
  for (int i = 0; tables && i < tables->count(); ++i) text.printf("%s\n", tables->at(i)->describe().text());
  for (int i = 0; views && i < views->count(); ++i) text.printf("%s\n", views->at(i)->describe().text());
  for (int i = 0; seqs && i < seqs->count(); ++i) text.printf("%s\n", seqs->at(i)->describe().text());
  return text.toString();
}
