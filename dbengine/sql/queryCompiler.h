#pragma once

#include <cstdint>

class HEngineSession;
class HParseTree;

// The type code of a column definition's TypeName node (VARCHAR, INTEGER,
// REAL, DATE, RAW, BLOB, TEXT in any case): 1 with the code, or 0 after
// writing "Unsupported option\n" or "Unknown data type: %s\n" (the name in
// upper case) into the session's messages.
int parseTypeName(HEngineSession& session, std::int32_t& type, const HParseTree& typeName);
