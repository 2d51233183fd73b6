#pragma once

#include "foundation/containers/HPtrArray.h"

class HDatabase;
class RDBDesc;
class RDBDescColumn;
class RDBDescTable;
class RDBDescUnique;

// Fills a schema description from an engine database's system catalog with
// fixed SELECT statements, so it needs nothing of the engine beyond SQL. A
// part that cannot be read is left out.
class HCatalogReader {
 public:
  explicit HCatalogReader(HDatabase& database) : database_(database) {}

  void read(RDBDesc& description);

  void readColumns(const char* tableName, HPtrArray<RDBDescColumn>& columns);
  void readKeys(RDBDescTable& table, HPtrArray<RDBDescUnique>& keys);
  void readReferences(RDBDesc& description, RDBDescTable& table);
  // The table's columns named by the constraint, in key order.
  void readConstraintColumns(RDBDescTable& table, const char* constraintName, HPtrArray<RDBDescColumn>& columns);
  void readSequences(RDBDesc& description);

 private:
  HDatabase& database_;
};
