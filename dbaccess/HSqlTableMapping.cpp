/*
 * Keeps its own heap copy of the table name, joined with the owner when there is one, and gives
 * default object operations that do nothing. A mapping whose objects are to be fetched overrides
 * all three together.
 */
#include "dbaccess/HSqlTableMapping.h"

#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"

HSqlTableMapping::HSqlTableMapping(const char* table, const char* owner, int readOnly) : readOnly_(readOnly) {
  if (owner) {
    HStringBuilder builder;
    builder.printf("%s.%s", owner, table);
    tableName_ = strDup(builder.text());
  } else {
    tableName_ = strDup(table);
  }
}

// The table name goes first; the base then deletes the bindings.
HSqlTableMapping::~HSqlTableMapping() { delete[] tableName_; }

void* HSqlTableMapping::newObject() { return nullptr; }

void HSqlTableMapping::deleteObject(void*) {}

void HSqlTableMapping::deleteResults(HPtrArrayBase*) {}
