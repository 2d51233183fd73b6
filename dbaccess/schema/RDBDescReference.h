#pragma once

#include "dbaccess/schema/RDBDescColumn.h"
#include "foundation/containers/HPtrArray.h"
#include "foundation/text/HString.h"

class RDBDescTable;
class RDBDescUnique;

// A foreign key: columns of its own table that refer to a key of a table of
// the same description. It owns none of what it refers to.
class RDBDescReference {
 public:
  struct ForReading {};

  explicit RDBDescReference(const char* name = nullptr);
  RDBDescReference(const char* name, RDBDescTable* table, RDBDescUnique* unique, RDBDescColumn* first);
  explicit RDBDescReference(ForReading) {}
  RDBDescReference(const RDBDescReference&) = delete;
  RDBDescReference& operator=(const RDBDescReference&) = delete;
  virtual ~RDBDescReference();

  // "name FOREIGN KEY (a) REFERENCES t (id)"; "???" for a missing table and
  // "?]" for a missing key.
  HString describe() const;
  // Empty when the reference has no columns or no target: such a text would
  // not be a statement.
  HString addConstraintSql(const char* tableName) const;

  void forgetMembers();
  void completeLists();

  char* name = nullptr;
  HPtrArray<RDBDescColumn>* cols = nullptr;
  RDBDescTable* table = nullptr;
  RDBDescUnique* unique = nullptr;
};
