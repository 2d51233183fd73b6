#pragma once

#include <cstdint>

#include "foundation/text/HString.h"

// One column of a described table or view. The kind is one of the column
// codes of the value holders (kColumnText .. kColumnRaw), 0 for a kind the
// description cannot name.
class RDBDescColumn {
 public:
  // An empty column; the serializer fills such columns when it reads.
  RDBDescColumn() = default;
  // For integers and identifiers a precision of 0 means the usual 10 digits.
  RDBDescColumn(const char* name, std::int32_t kind, std::int32_t parm1, std::int32_t parm2);
  RDBDescColumn(const RDBDescColumn&) = delete;
  RDBDescColumn& operator=(const RDBDescColumn&) = delete;
  virtual ~RDBDescColumn();

  // The listing line: name, two blanks, the kind's word, NULL or NOT NULL and
  // the comment in quotes.
  HString describe() const;
  // The listing word of a kind: "VARCHAR(100)", "NUMBER(18,2)", "???".
  static HString kindWord(std::int32_t kind, std::int32_t parm1, std::int32_t parm2);

  // Nulls the texts without freeing them: the serializer frees what it read.
  void forgetMembers();

  char* name = nullptr;
  char* comments = nullptr;
  std::int32_t type = 0;
  // Length, precision or digits, by kind; parm2 the digits after the point.
  std::int32_t parm1 = 0;
  std::int32_t parm2 = 0;
  // 1 when the column accepts NULL.
  std::int32_t isnull = 0;
};
