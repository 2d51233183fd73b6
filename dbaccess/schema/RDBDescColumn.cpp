/*
 * Keeps one column's name, kind and sizes, and writes it as a line of the schema listing. The
 * column owns its two texts and frees them with delete[]. The words used here are for the listing
 * only and differ from the engine's type words: long text is "BLOB CHAR" here but TEXT in
 * engineTypeName.
 */
#include "dbaccess/schema/RDBDescColumn.h"

#include "foundation/datamodel/HValueHolder.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"
#include "foundation/text/quoting.h"

namespace {
constexpr std::int32_t kDefaultPrecision = 10;
}  // namespace

RDBDescColumn::RDBDescColumn(const char* columnName, std::int32_t kind, std::int32_t p1, std::int32_t p2)
    : name(strDup(columnName)), type(kind), parm1(p1), parm2(p2) {
  // Only this constructor fills in the precision; a column made empty and filled by the serializer
  // keeps the 0 it was read with.
  if ((kind == kColumnInteger || kind == kColumnObjectId) && parm1 == 0) parm1 = kDefaultPrecision;
}

RDBDescColumn::~RDBDescColumn() {
  delete[] name;
  delete[] comments;
}

void RDBDescColumn::forgetMembers() { name = comments = nullptr; }

HString RDBDescColumn::kindWord(std::int32_t kind, std::int32_t parm1, std::int32_t parm2) {
  HStringBuilder out;
  switch (kind) {
    case kColumnText:
      // A text of length 0 or less is listed without a length, while a real shows both numbers
      // even when they are 0.
      if (parm1 > 0)
        out.printf("VARCHAR(%d)", parm1);
      else
        out.printf("%s", "VARCHAR");
      break;
    case kColumnInteger: out.printf("%s", "INTEGER"); break;
    case kColumnReal: out.printf("NUMBER(%d,%d)", parm1, parm2); break;
    case kColumnLongText: out.printf("%s", "BLOB CHAR"); break;
    case kColumnDate: out.printf("%s", "DATE"); break;
    case kColumnObjectId: out.printf("%s", "ID"); break;
    case kColumnLongRaw: out.printf("%s", "BLOB DATA"); break;
    case kColumnTimestamp: out.printf("%s", "TIMESTAMP"); break;
    case kColumnRaw: out.printf("%s", "RAW"); break;
    default: out.printf("%s", "???"); break;
  }
  return out.toString();
}

HString RDBDescColumn::describe() const {
  HStringBuilder out;
  // A required identifier column named KEY_NO comes out as "KEY_NO  ID NOT NULL".
  out.printf("%s  ", name);
  out.printf("%s", kindWord(type, parm1, parm2).text());
  out.printf("%s", isnull ? " NULL" : " NOT NULL");
  if (comments) {
    HString quoted;
    quoteToString(quoted, comments);
    out.printf(" /* %s */", quoted.text());
  }
  return out.toString();
}
