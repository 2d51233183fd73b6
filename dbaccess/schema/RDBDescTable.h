#pragma once

#include "dbaccess/schema/RDBDescCheck.h"
#include "dbaccess/schema/RDBDescColumn.h"
#include "dbaccess/schema/RDBDescReference.h"
#include "dbaccess/schema/RDBDescUnique.h"
#include "foundation/containers/HPtrArray.h"
#include "foundation/text/HString.h"

class HDatabase;
class HProgress;

// A described table. It owns its columns, keys, references and checks; the
// columns are destroyed first, and keys and references never touch them.
class RDBDescTable {
 public:
  struct ForReading {};

  explicit RDBDescTable(const char* name = nullptr);
  explicit RDBDescTable(ForReading) {}
  RDBDescTable(const RDBDescTable&) = delete;
  RDBDescTable& operator=(const RDBDescTable&) = delete;
  virtual ~RDBDescTable();

  // The first column of that exact name, or null.
  RDBDescColumn* findColumnExact(const char* columnName) const;

  // The listing: the table line, one line per column, then one CONSTRAINT
  // line per key, reference and check.
  HString describe() const;
  // CREATE TABLE with the database's definition of each column; empty for a
  // table without columns, which no database accepts.
  HString createSql(HDatabase& database) const;
  HString dropSql() const;
  // Columns by name; unique keys before the primary key, each group by name.
  void sort(HProgress* progress = nullptr);

  void forgetMembers();
  void completeLists();

  char* name = nullptr;
  char* comments = nullptr;
  HPtrArray<RDBDescColumn>* columns = nullptr;
  HPtrArray<RDBDescUnique>* uniques = nullptr;
  HPtrArray<RDBDescReference>* refs = nullptr;
  HPtrArray<RDBDescCheck>* checks = nullptr;
};

// Names under the collation of the language "ENGLISH" (case ignored).
int compareDescNames(const char* a, const char* b);
