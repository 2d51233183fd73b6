/*
 * Describes a foreign key and writes it as a listing line or as an ALTER TABLE statement. It owns
 * its name and its column list but not the columns, the target table or the key, so these must
 * outlive any call that describes it.
 */
#include "dbaccess/schema/RDBDescReference.h"

#include <new>

#include "dbaccess/schema/RDBDescTable.h"
#include "dbaccess/schema/RDBDescUnique.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"

RDBDescReference::RDBDescReference(const char* referenceName) : name(strDup(referenceName)) { completeLists(); }

RDBDescReference::RDBDescReference(const char* referenceName, RDBDescTable* target, RDBDescUnique* key,
                                   RDBDescColumn* first)
    : RDBDescReference(referenceName) {
  // The delegated constructor has already made the column list, so the first column can be added
  // here unless that allocation failed.
  table = target;
  unique = key;
  if (first && cols) cols->add(first);
}

RDBDescReference::~RDBDescReference() {
  delete[] name;
  delete cols;
}

void RDBDescReference::forgetMembers() {
  name = nullptr;
  cols = nullptr;
}

void RDBDescReference::completeLists() {
  // The flags are 0, not kOwning: the columns belong to the table, and an owning list would delete
  // them a second time.
  if (!cols) cols = new (std::nothrow) HPtrArray<RDBDescColumn>(0, 10, 10);
}

HString RDBDescReference::describe() const {
  HStringBuilder head;
  head.printf("%s FOREIGN KEY (", name);
  HString out = head.toString();
  writeColumnList(out, cols);
  HStringBuilder text;
  text.printf("%s", out.text());
  text.printf(" REFERENCES %s (", table ? table->name : "???");
  if (!unique) {
    text.printf("%s", "?]");
    return text.toString();
  }
  out = text.toString();
  writeColumnList(out, unique->cols);
  return out;
}

HString RDBDescReference::addConstraintSql(const char* tableName) const {
  if (!cols || cols->count() == 0 || !table || !unique || !unique->cols || unique->cols->count() == 0) return HString();
  HStringBuilder text;
  text.printf("ALTER TABLE %s ADD CONSTRAINT %s", tableName, describe().text());
  return text.toString();
}
