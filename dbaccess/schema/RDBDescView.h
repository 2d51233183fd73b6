#pragma once

#include "dbaccess/schema/RDBDescColumn.h"
#include "foundation/containers/HPtrArray.h"
#include "foundation/text/HString.h"

// A view: its column names and the query that makes it.
class RDBDescView {
 public:
  struct ForReading {};

  RDBDescView(const char* name, const char* body);
  explicit RDBDescView(ForReading) {}
  RDBDescView(const RDBDescView&) = delete;
  RDBDescView& operator=(const RDBDescView&) = delete;
  ~RDBDescView();

  // The listing, with every line of the body but the last ending in a
  // backslash.
  HString describe() const;
  HString createSql() const;

  void forgetMembers();
  void completeLists();

  char* name = nullptr;
  // Owned; only the names are used.
  HPtrArray<RDBDescColumn>* columns = nullptr;
  char* body = nullptr;
};
