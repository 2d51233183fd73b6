/*
 * Keeps a key as a name plus pointers to its table's columns and turns it into listing text or an
 * ALTER TABLE statement. Both texts are written as far as the opening parenthesis and then
 * finished by writeColumnList. Nothing is cached, so each call reflects the current members.
 */
#include "dbaccess/schema/RDBDescUnique.h"

#include <new>

#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"

// The caller has already written the opening parenthesis: with columns a and b, "UNIQUE k("
// becomes "UNIQUE k(a,b)". A null or empty list still gets its closing parenthesis.
void writeColumnList(HString& out, const HPtrArray<RDBDescColumn>* cols) {
  HStringBuilder text;
  text.printf("%s", out.text());
  const int count = cols ? cols->count() : 0;
  for (int i = 0; i < count; ++i) text.printf("%s%s", cols->at(i)->name, i + 1 < count ? "," : ")");
  if (count == 0) text.printf("%s", ")");
  out = text.toString();
}

RDBDescUnique::RDBDescUnique(const char* keyName) : name(strDup(keyName)) { completeLists(); }

RDBDescUnique::RDBDescUnique(const char* keyName, std::int32_t isPrimary, RDBDescColumn* first, RDBDescColumn* second,
                             RDBDescColumn* third, RDBDescColumn* fourth, RDBDescColumn* fifth)
    : RDBDescUnique(keyName) {
  primary = isPrimary;
  for (RDBDescColumn* column : {first, second, third, fourth, fifth}) {
    if (!column) break;
    cols->add(column);
  }
}

RDBDescUnique::~RDBDescUnique() {
  delete[] name;
  delete cols;
}

void RDBDescUnique::forgetMembers() {
  name = nullptr;
  cols = nullptr;
}

void RDBDescUnique::completeLists() {
  // The first argument is 0 where a view's list passes kOwning, because deleting a key must leave
  // the columns to their table.
  if (!cols) cols = new (std::nothrow) HPtrArray<RDBDescColumn>(0, 10, 10);
}

HString RDBDescUnique::describe() const {
  HStringBuilder text;
  text.printf("%s", primary ? "PRIMARY KEY" : "UNIQUE");
  text.printf(" %s(", name);
  HString out = text.toString();
  writeColumnList(out, cols);
  return out;
}

HString RDBDescUnique::addConstraintSql(const char* tableName) const {
  if (!cols || cols->count() == 0) return HString();
  HStringBuilder text;
  text.printf("ALTER TABLE %s ADD CONSTRAINT %s %s (", tableName, name, primary ? "PRIMARY KEY" : "UNIQUE");
  HString out = text.toString();
  writeColumnList(out, cols);
  return out;
}
