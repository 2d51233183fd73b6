/*
 * Translates between the engine's value types and the column kinds of the value holders, in both
 * directions, by plain switches without state. Fetched values and the schema description use
 * separate tables because they treat a date differently. The way back is many to one, so a kind
 * that went through its type word may not return as the same kind.
 */
#include "dbaccess/engine/columnKinds.h"

#include "dbengine/storage/typedValues.h"
#include "foundation/datamodel/HValueHolder.h"

namespace {
constexpr std::int32_t kIntegerDigits = 10;
constexpr std::int32_t kRealDigits = 18;
constexpr std::int32_t kRealScale = 2;
}  // namespace

std::int32_t engineToColumnKind(std::int32_t engineType) {
  switch (engineType) {
    case kTypeVarchar: return kColumnText;
    case kTypeInteger: return kColumnInteger;
    case kTypeReal: return kColumnReal;
    case kTypeDate: return kColumnDate;
    case kTypeRaw: return kColumnRaw;
    case kTypeBlob: return kColumnLongRaw;
    case kTypeText: return kColumnLongText;
    default: return 0;
  }
}

// The two parameters are written only where the type fixes them: a real gets 18 and 2, an integer
// gets 10 and keeps the caller's parm2. For the other types both keep what the caller put in.
std::int32_t catalogColumnKind(std::int32_t engineType, std::int32_t& parm1, std::int32_t& parm2) {
  switch (engineType) {
    case kTypeVarchar: return kColumnText;
    case kTypeInteger: parm1 = kIntegerDigits; return kColumnInteger;
    case kTypeReal:
      parm1 = kRealDigits;
      parm2 = kRealScale;
      return kColumnReal;
    case kTypeDate: return kColumnTimestamp;
    case kTypeRaw: return kColumnRaw;
    case kTypeBlob: return kColumnLongRaw;
    case kTypeText: return kColumnLongText;
    default: return 0;
  }
}

const char* engineTypeName(std::int32_t kind) {
  switch (kind) {
    case kColumnText: return "VARCHAR";
    case kColumnInteger:
    case kColumnObjectId: return "INTEGER";
    case kColumnReal: return "REAL";
    case kColumnDate:
    case kColumnTimestamp: return "DATE";
    case kColumnRaw: return "RAW";
    case kColumnLongRaw: return "BLOB";
    case kColumnLongText: return "TEXT";
    default: return nullptr;
  }
}
