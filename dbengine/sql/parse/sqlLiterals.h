#pragma once

#include <cstdint>

#include "foundation/text/HString.h"

class HDateTime;

// The values of the dialect's literal tokens, read from the token text as
// the lexer cut it. Each reader refuses what it cannot represent rather than
// storing something else.

// The characters between the outer quotes of a string token, each doubled
// quote read as one. The empty literal gives an empty string (null text).
HString sqlStringValue(const char* tokenText);

// An integer token: an optional "-" and digits. 0 when the value lies
// outside the signed 32-bit range (or the text is no integer).
int readSqlInteger(const char* tokenText, std::int32_t& value);

// The engine's date literal, quotes included: 'YYYYMMDD' or 'YYYYMMDD:n'
// with n the milliseconds since midnight. A new date-time owned by the
// caller, or null for anything else: a text of another form, a date that
// does not exist (day 0 included) or a time of day outside 0 .. 86,399,999.
HDateTime* parseDateLiteral(const char* tokenText);

class HSqlContext;

// The highest parameter number a statement may use (":0" to ":100").
constexpr std::int32_t kMaxSqlParameter = 100;

// The number of a parameter token (":n"): 1 with the number, or 0 after
// writing "Undefined parameter\n" (the colon alone) or "Parameter no %d is
// invalid\n" (above the highest number) into the engine's messages.
int parseParameterNumber(HSqlContext& session, std::int32_t& number, const char* tokenText);
