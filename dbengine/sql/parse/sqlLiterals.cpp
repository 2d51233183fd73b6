/*
 * Turns the text of string, integer, date and parameter tokens into values. The numeric readers
 * check ranges before they narrow a number to 32 bits, so an oversized value is refused, not
 * wrapped. The functions share no state; parseParameterNumber alone also writes a message to the
 * session.
 */
#include "dbengine/sql/parse/sqlLiterals.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "dbengine/sql/HSqlContext.h"
#include "foundation/time/HDateTime.h"

namespace {

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

int digitsValue(const char* s, int n) {
  int value = 0;
  for (int i = 0; i < n; ++i) value = value * 10 + (s[i] - '0');
  return value;
}

}  // namespace

HString sqlStringValue(const char* tokenText) {
  std::size_t n = tokenText ? std::strlen(tokenText) : 0;
  if (n < 2) return HString();
  std::string value;
  value.reserve(n - 2);
  // The bounds leave out the outer quotes, and a pair is copied once by skipping its second quote:
  // `'it''s'` has 7 characters, the quote at 3 is kept, the one at 4 skipped, giving it's.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    value += tokenText[i];
    // The lexer only lets a quote stand inside a literal as one of a pair.
    if (tokenText[i] == '\'' && tokenText[i + 1] == '\'' && i + 2 < n) ++i;
  }
  return value.empty() ? HString() : HString(value.c_str());
}

int readSqlInteger(const char* tokenText, std::int32_t& value) {
  if (!tokenText) return 0;
  const char* p = tokenText;
  bool negative = *p == '-';
  if (negative) ++p;
  if (!isDigitChar(*p)) return 0;
  // The magnitude may reach 2^31 for a negative value.
  const std::int64_t limit = negative ? std::int64_t{2147483648} : std::int64_t{2147483647};
  std::int64_t magnitude = 0;
  for (; *p; ++p) {
    if (!isDigitChar(*p)) return 0;
    magnitude = magnitude * 10 + (*p - '0');
    // Checked after each digit, the 64-bit magnitude stays small enough for the next step however
    // long the text is; -2147483648 passes and 2147483648 does not.
    if (magnitude > limit) return 0;
  }
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return 1;
}

HDateTime* parseDateLiteral(const char* tokenText) {
  constexpr int kDateDigits = 8;
  if (!tokenText || tokenText[0] != '\'') return nullptr;
  const char* date = tokenText + 1;
  // Eight digits and at least one character after them are needed, so the reads at p below stay
  // inside the text.
  if (std::strlen(date) <= static_cast<std::size_t>(kDateDigits)) return nullptr;
  for (int i = 0; i < kDateDigits; ++i) {
    if (!isDigitChar(date[i])) return nullptr;
  }
  const char* p = date + kDateDigits;
  std::int64_t milliseconds = 0;
  if (*p == ':') {
    ++p;
    if (!isDigitChar(*p)) return nullptr;
    for (; isDigitChar(*p); ++p) {
      milliseconds = milliseconds * 10 + (*p - '0');
      // A time of day past midnight would be another day written as this one.
      if (milliseconds >= HTime::kMillisecondsPerDay) return nullptr;
    }
  }
  if (p[0] != '\'' || p[1] != '\0') return nullptr;
  int year = digitsValue(date, 4);
  int month = digitsValue(date + 4, 2);
  int day = digitsValue(date + 6, 2);
  // The calendar check lets day 0 pass (it counts back from the first).
  if (day < 1 || !isValidDate(day, month, year)) return nullptr;
  return new HDateTime(HDate(day, month, year), HTime(0, 0, 0, static_cast<int>(milliseconds)));
}

int parseParameterNumber(HSqlContext& session, std::int32_t& number, const char* tokenText) {
  if (!tokenText || std::strlen(tokenText) <= 1) {
    session.say("Undefined parameter\n", "Неопределенный параметр\n");
    return 0;
  }
  // Saturates rather than wraps: ":4294967296" must not read as ":0".
  std::int64_t value = 0;
  for (const char* p = tokenText + 1; isDigitChar(*p); ++p) {
    value = value * 10 + (*p - '0');
    if (value > INT32_MAX) value = INT32_MAX;
  }
  number = static_cast<std::int32_t>(value);
  // The number is already stored when it is refused, and one past the 32-bit range is reported as
  // 2147483647.
  if (number > kMaxSqlParameter) {
    session.say("Parameter no %d is invalid\n", "Номер параметра %d неправильный\n", number);
    return 0;
  }
  return 1;
}
