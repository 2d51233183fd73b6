#pragma once

#include <cstdint>

#include "dbaccess/schema/RDBDescSequence.h"
#include "dbaccess/schema/RDBDescTable.h"
#include "dbaccess/schema/RDBDescView.h"
#include "foundation/containers/HPointerHolder.h"
#include "foundation/containers/HPtrArray.h"
#include "foundation/text/HString.h"

// The structure of a database: its tables, views and sequences and its
// version number. Built by hand, read from a database's catalog or loaded
// by the serializer, and deleted as a whole.
class RDBDesc {
 public:
  struct ForReading {};

  explicit RDBDesc(std::int32_t version = 0);
  explicit RDBDesc(ForReading) {}
  RDBDesc(const RDBDesc&) = delete;
  RDBDesc& operator=(const RDBDesc&) = delete;
  virtual ~RDBDesc();

  // Names compare with case ignored; the first match wins.
  RDBDescTable* findTable(const char* tableName) const;
  // "table.column"; null without a dot, and only the first table of that
  // name is searched.
  RDBDescColumn* findColumn(const char* qualifiedName) const;
  // A reference named "<from>_<suffix>" to the table that holds the key of
  // that name (the last such table); 0 when no table does.
  int addReference(RDBDescTable* from, const char* suffix, const char* keyName, RDBDescColumn* first,
                   RDBDescColumn* second = nullptr);
  void sortTables(HProgress* progress = nullptr);
  // Single-column integer primary keys, then single-column integer
  // references, become identifier columns.
  void markIdColumns();

  // Tables, views and sequences, each listing followed by a line end.
  HString describe() const;

  void forgetMembers();
  // Every list a read left missing becomes an empty one, down to the keys.
  void completeLists();

  std::int32_t version = 0;
  HPtrArray<RDBDescTable>* tables = nullptr;
  HPtrArray<RDBDescView>* views = nullptr;
  // Blocks that live as long as the description; not serialized.
  HPtrArray<HPointerHolder>* heldBlocks = nullptr;
  HPtrArray<RDBDescSequence>* seqs = nullptr;
};
