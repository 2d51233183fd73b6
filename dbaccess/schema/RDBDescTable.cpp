/*
 * Holds the parts of a table and turns them into a listing, CREATE and DROP statements or a sorted
 * form. The constructor makes owning lists, so the table deletes its columns, keys, references and
 * checks, while keys and references merely point at columns. compareDescNames is the name order
 * shared with the description, whose lookups and table sort use it as well.
 */
#include "dbaccess/schema/RDBDescTable.h"

#include <cstring>
#include <new>

#include "dbaccess/HDatabase.h"
#include "dbaccess/schema/descSort.h"
#include "foundation/text/HLanguage.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"
#include "foundation/text/quoting.h"

int compareDescNames(const char* a, const char* b) {
  // The language is looked up once, at the first call, and the result is kept for the whole run.
  // If it was not found then, names compare byte by byte from there on, with case counting and
  // null taken as an empty text.
  static HLanguage* english = findLanguage("ENGLISH");
  if (english) return english->compare(a, b);
  return std::strcmp(a ? a : "", b ? b : "");
}

RDBDescTable::RDBDescTable(const char* tableName) : name(strDup(tableName)) { completeLists(); }

RDBDescTable::~RDBDescTable() {
  delete[] name;
  delete[] comments;
  // The columns go before the references that point at them. This works because the list a
  // reference makes for itself does not own its columns.
  delete columns;
  delete uniques;
  delete refs;
  delete checks;
}

void RDBDescTable::forgetMembers() {
  name = comments = nullptr;
  columns = nullptr;
  uniques = nullptr;
  refs = nullptr;
  checks = nullptr;
}

void RDBDescTable::completeLists() {
  constexpr std::uint32_t owning = HPtrArrayBase::kOwning;
  if (!columns) columns = new (std::nothrow) HPtrArray<RDBDescColumn>(owning, 10, 10);
  if (!uniques) uniques = new (std::nothrow) HPtrArray<RDBDescUnique>(owning, 10, 10);
  if (!refs) refs = new (std::nothrow) HPtrArray<RDBDescReference>(owning, 10, 10);
  if (!checks) checks = new (std::nothrow) HPtrArray<RDBDescCheck>(owning, 10, 10);
  if (uniques)
    for (int i = 0; i < uniques->count(); ++i)
      if (uniques->at(i)) uniques->at(i)->completeLists();
  if (refs)
    for (int i = 0; i < refs->count(); ++i)
      if (refs->at(i)) refs->at(i)->completeLists();
}

// Case counts here, unlike in RDBDesc::findColumn: "Id" does not find a column named "ID". A null
// name finds nothing.
RDBDescColumn* RDBDescTable::findColumnExact(const char* columnName) const {
  if (!columns || !columnName) return nullptr;
  for (int i = 0; i < columns->count(); ++i) {
    RDBDescColumn* column = columns->at(i);
    if (column && column->name && std::strcmp(column->name, columnName) == 0) return column;
  }
  return nullptr;
}

HString RDBDescTable::describe() const {
  HStringBuilder text;
  text.printf("TABLE %s", name);
  if (comments) {
    HString quoted;
    quoteToString(quoted, comments);
    text.printf(" /* %s */", quoted.text());
  }
  text.printf("%s", "\n");
  for (int i = 0; columns && i < columns->count(); ++i) text.printf(" %s\n", columns->at(i)->describe().text());
  for (int i = 0; uniques && i < uniques->count(); ++i)
    text.printf(" CONSTRAINT %s\n", uniques->at(i)->describe().text());
  for (int i = 0; refs && i < refs->count(); ++i) text.printf(" CONSTRAINT %s\n", refs->at(i)->describe().text());
  for (int i = 0; checks && i < checks->count(); ++i) text.printf(" CONSTRAINT %s\n", checks->at(i)->describe().text());
  return text.toString();
}

// Writes the columns only; keys, references and checks are not part of the statement. A table
// without columns gives an empty text, so the caller has to test for that before running it.
HString RDBDescTable::createSql(HDatabase& database) const {
  const int count = columns ? columns->count() : 0;
  if (count == 0) return HString();
  HStringBuilder text;
  text.printf("CREATE TABLE %s (\n", name);
  for (int i = 0; i < count; ++i) {
    HString definition;
    database.columnDefinition(definition, columns->at(i));
    // A column the database cannot define would leave a hole in the list.
    if (definition.length() == 0) return HString();
    // Every line but the last ends with a comma. Two columns give "CREATE TABLE T (", two indented
    // definitions with a comma between them, and ")" directly after the second.
    text.printf("  %s%s", definition.text(), i + 1 < count ? ",\n" : "");
  }
  text.printf("%s", ")");
  return text.toString();
}

HString RDBDescTable::dropSql() const {
  HStringBuilder text;
  text.printf("DROP TABLE %s", name);
  return text.toString();
}

// Sorts columns and keys; references and checks keep their order. The lists hold pointers, so the
// column objects stay where they are and the keys that point at them remain valid.
void RDBDescTable::sort(HProgress* progress) {
  sortDescList(
      columns, [](RDBDescColumn* a, RDBDescColumn* b) { return compareDescNames(a->name, b->name); }, true, progress);
  sortDescList(
      uniques,
      [](RDBDescUnique* a, RDBDescUnique* b) {
        // The primary flag decides before the name: a key with 0 compares lower than one with 1,
        // and names matter only between keys with equal flags.
        if (a->primary != b->primary) return a->primary < b->primary ? -1 : 1;
        return compareDescNames(a->name, b->name);
      },
      true, progress);
}
