#include "dbaccess/HDatabase.h"

#include "foundation/text/HTextSink.h"

HDatabase::~HDatabase() = default;

void HDatabase::buildSelect(HTextSink& sink, HSqlTableMapping* mapping, int forUpdate, const char* where,
                            va_list args) {
  sink.printf("%s", "SELECT");
  for (int i = 0; i < mapping->count(); ++i) sink.printf("%c%s", i == 0 ? ' ' : ',', mapping->binding(i)->name());
  sink.printf(" FROM %s", mapping->tableName());
  if (where) {
    sink.printf("%s", " ");
    sink.vprintf(where, args);
  }
  if (forUpdate && mapping->count() > 0) sink.printf(" FOR UPDATE OF %s", mapping->binding(0)->name());
}
