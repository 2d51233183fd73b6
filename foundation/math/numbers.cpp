#include "foundation/math/numbers.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "foundation/text/charClasses.h"
#include "foundation/time/HDate.h"

namespace {
constexpr int kIntTextDigits = 180;
constexpr char kIntTextOverflow[] = "************";
constexpr int kHexBase = 16;
constexpr int kOctalBase = 8;
constexpr int kDecimalBase = 10;

// Wraps modulo 2^32 without signed overflow.
int wrapToInt(std::uint32_t v) { return static_cast<int>(v); }

char* heapCopy(const char* text, int length) {
  char* copy = new char[length + 1];
  for (int i = 0; i < length; ++i) copy[i] = text[i];
  copy[length] = '\0';
  return copy;
}
}  // namespace

double safeSqrt(double x) { return x > 0.0 ? std::sqrt(x) : 0.0; }
double sine(double x) { return std::sin(x); }
double cosine(double x) { return std::cos(x); }
double tangent(double x) { return std::tan(x); }
double arcsine(double x) { return std::asin(x); }
double arctangent(double x) { return std::atan(x); }
double hyperbolicSine(double x) { return std::sinh(x); }
double hyperbolicCosine(double x) { return std::cosh(x); }
double hyperbolicTangent(double x) { return std::tanh(x); }
double decimalLogarithm(double x) { return std::log10(x); }
double floorOf(double x) { return std::floor(x); }
double ceilingOf(double x) { return std::ceil(x); }

double roundTo(double x, int n) {
  double scale = 1.0;
  for (int i = 0; i < n; ++i) scale *= 10.0;
  double scaled = x * scale;
  double whole = std::floor(scaled);
  return scaled - whole >= 0.5 ? (whole + 1.0) / scale : whole / scale;
}

int roundToInt(double x) {
  double whole = std::floor(x);
  double rounded = x - whole >= 0.5 ? whole + 1.0 : whole;
  // Beyond the 32-bit range (and for NaN) the cast has no defined result:
  // saturate instead.
  if (!(rounded >= static_cast<double>(INT_MIN))) return INT_MIN;
  if (rounded > static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(rounded);
}

double power(double x, int n) {
  double result = 1.0;
  // Counting towards 0 instead of negating n keeps the smallest n defined.
  for (int i = n; i > 0; --i) result *= x;
  for (int i = n; i < 0; ++i) result /= x;
  return result;
}

int divideRoundUp(int a, int b) {
  // No quotient exists for b = 0, and INT_MIN / -1 does not fit: 0 and
  // INT_MAX rather than a crash.
  if (b == 0) return 0;
  if (a == INT_MIN && b == -1) return INT_MAX;
  int quotient = a / b;
  return static_cast<long long>(b) * quotient < a ? quotient + 1 : quotient;
}

int hasNoSmallDivisor(int n) {
  // sqrt of a negative n is not a number; no divisor is tried then.
  int limit = n > 0 ? static_cast<int>(std::sqrt(static_cast<double>(n)) + 1.0) : 1;
  for (int i = 2; i <= limit; ++i)
    if (n % i == 0) return 0;
  return 1;
}

std::uint32_t byteSwap32(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}

int parseIntAt(const char* s, int start, int& value, int base) {
  value = 0;
  if (s == nullptr) return 0;
  if (base <= 0) return start;
  int i = start;
  while (isSpace(s[i])) ++i;
  bool negative = s[i] == '-';
  if (negative) ++i;
  if (base == kHexBase && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) i += 2;
  std::uint32_t magnitude = 0;
  for (int digit = digitValue(s[i]); digit >= 0 && digit < base; digit = digitValue(s[++i]))
    magnitude = magnitude * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
  value = wrapToInt(negative ? 0u - magnitude : magnitude);
  return i;
}

int strToInt(const char* s, int base) {
  int value;
  parseIntAt(s, 0, value, base);
  return value;
}

int parseIntDigits(const char* s, int base) {
  if (s == nullptr) return 0;
  std::uint32_t magnitude = 0;
  for (int digit = digitValue(*s); digit >= 0 && digit < base; digit = digitValue(*++s))
    magnitude = magnitude * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
  return wrapToInt(magnitude);
}

int parseCInt(const char* s) {
  if (s == nullptr) return 0;
  if (s[0] == '0' && s[1] == 'x') return parseIntDigits(s + 2, kHexBase);
  if (s[0] == '0') return parseIntDigits(s + 1, kOctalBase);
  return parseIntDigits(s, kDecimalBase);
}

char* intToText(int value, int base) {
  if (value == 0) return heapCopy("0", 1);
  if (base <= 0) return heapCopy("", 0);
  // The magnitude as unsigned, so that the smallest value has one too.
  std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  // One place for the sign before the digits, which are made right to left.
  char work[kIntTextDigits + 1];
  int first = kIntTextDigits + 1;
  while (magnitude != 0) {
    if (first == 1) return heapCopy(kIntTextOverflow, sizeof kIntTextOverflow - 1);
    work[--first] = digitChar(static_cast<int>(magnitude % static_cast<std::uint32_t>(base)));
    magnitude /= static_cast<std::uint32_t>(base);
  }
  if (value < 0) work[--first] = '-';
  // A base above 36 has digits without a character; the text ends at the
  // first of them.
  int length = 0;
  while (first + length <= kIntTextDigits && work[first + length] != '\0') ++length;
  return heapCopy(work + first, length);
}

double strToReal(const char* s) {
  if (s == nullptr) return 0.0;
  while (isSpace(*s)) ++s;
  // The accepted shape: an optional '-', digits, then an optional '.' and
  // fraction digits. The value is converted correctly rounded; gathering the
  // digits in a double and dividing by a power of ten overflowed for long
  // literals (the largest double written with "%f" read back as infinity)
  // and lost the last digits of others.
  const char* start = s;
  if (*s == '-') ++s;
  const char* digits = s;
  while (isDigit(*s)) ++s;
  if (*s == '.') {
    ++s;
    while (isDigit(*s)) ++s;
  }
  bool hasDigits = false;
  for (const char* c = digits; c < s; ++c) hasDigits = hasDigits || isDigit(*c);
  if (!hasDigits) return 0.0;
  double value = 0.0;
  std::from_chars(start, s, value, std::chars_format::fixed);
  return value;
}

double parseMoney(const char* s) {
  if (s == nullptr) return 0.0;
  bool negative = false;
  bool counting = false;
  for (; *s != '\0' && !isDigit(*s); ++s) {
    if (*s == '-') negative = true;
    if (*s == '.') counting = true;
  }
  // Held as a double: a money text may carry more digits than 32 bits hold.
  double digits = 0.0;
  int decimals = 0;
  for (;; ++s) {
    if (isDigit(*s)) {
      digits = digits * 10.0 + (*s - '0');
      if (counting) ++decimals;
    } else if (*s == '.') {
      counting = true;
      decimals = 0;
    } else if (*s != '\'') {
      break;
    }
  }
  for (int i = 0; i < decimals; ++i) digits /= 10.0;
  return negative ? -digits : digits;
}

HDate* parseDate(const char* s) {
  HDate* date = new HDate();
  if (s == nullptr) return date;
  int i = 0;
  while (s[i] != '\0' && !isDigit(s[i])) ++i;
  int day, month, year;
  i = parseIntAt(s, i, day, kDecimalBase);
  // A part is present only when something follows its separator.
  if (s[i] == '\0' || s[i + 1] == '\0') {
    date->setDay(day);
    return date;
  }
  i = parseIntAt(s, i + 1, month, kDecimalBase);
  if (s[i] == '\0' || s[i + 1] == '\0') {
    date->setDayMonth(day, month);
    return date;
  }
  parseIntAt(s, i + 1, year, kDecimalBase);
  date->setDate(day, month, year);
  return date;
}
