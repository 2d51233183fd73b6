#pragma once

#include <cstdint>

#include "dbaccess/schema/RDBDescColumn.h"
#include "foundation/containers/HPtrArray.h"
#include "foundation/text/HString.h"

// A primary or unique key of a table. Its columns belong to the table; the
// key only refers to them.
class RDBDescUnique {
 public:
  struct ForReading {};

  explicit RDBDescUnique(const char* name = nullptr);
  // The columns in key order, up to the first null.
  RDBDescUnique(const char* name, std::int32_t isPrimary, RDBDescColumn* first, RDBDescColumn* second = nullptr,
                RDBDescColumn* third = nullptr, RDBDescColumn* fourth = nullptr, RDBDescColumn* fifth = nullptr);
  // No lists: the serializer sets every member.
  explicit RDBDescUnique(ForReading) {}
  RDBDescUnique(const RDBDescUnique&) = delete;
  RDBDescUnique& operator=(const RDBDescUnique&) = delete;
  virtual ~RDBDescUnique();

  // "PRIMARY KEY name(a,b)" or "UNIQUE name(a)".
  HString describe() const;
  // The ALTER TABLE text that adds the key; empty for a key without columns,
  // which no database accepts.
  HString addConstraintSql(const char* tableName) const;

  void forgetMembers();
  void completeLists();

  char* name = nullptr;
  HPtrArray<RDBDescColumn>* cols = nullptr;
  std::int32_t primary = 0;
};

// The column names of a key or reference as "a,b)".
void writeColumnList(HString& out, const HPtrArray<RDBDescColumn>* cols);
