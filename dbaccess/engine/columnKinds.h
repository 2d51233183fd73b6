#pragma once

#include <cstdint>

// The column kind (kColumnText .. kColumnRaw) that value holders are offered
// for a fetched value of an engine value type; 0 for a type they never see.
std::int32_t engineToColumnKind(std::int32_t engineType);

// The kind that the schema description gives a column of an engine value
// type, with the precision and scale the engine's numbers have. A DATE
// column is described as a date with its time of day.
std::int32_t catalogColumnKind(std::int32_t engineType, std::int32_t& parm1, std::int32_t& parm2);

// The engine's type word of a column kind inside CREATE TABLE, or null for
// a kind the engine cannot store.
const char* engineTypeName(std::int32_t kind);
