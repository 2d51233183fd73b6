#pragma once

#include <cstdint>

class HDate;

// Numeric helpers and the number texts of the library. The parsers never
// fail: they stop at the first character they cannot use and return what
// they have read.

double safeSqrt(double x);  // 0 unless x > 0
double sine(double x);
double cosine(double x);
double tangent(double x);
double arcsine(double x);
double arctangent(double x);
double hyperbolicSine(double x);
double hyperbolicCosine(double x);
double hyperbolicTangent(double x);
double decimalLogarithm(double x);
double floorOf(double x);
double ceilingOf(double x);

// x rounded to n decimals; halves go up, also for negative values
// (-2.5 with n = 0 gives -2).
double roundTo(double x, int n);
// floor(x), plus 1 when the fraction is one half or more.
int roundToInt(double x);
// x to the integer power n; 1 for n = 0.
double power(double x, int n);
// a / b, plus 1 when the division left a remainder below a.
int divideRoundUp(int a, int b);
// 1 when no integer from 2 up to sqrt(n) + 1 divides n (so 2 itself gives 0).
int hasNoSmallDivisor(int n);
std::uint32_t byteSwap32(std::uint32_t v);

// Integers in bases up to 36. Digits beyond the range of 32 bits wrap
// around modulo 2^32, as they do on the 32-bit machines whose texts these
// are, so "4294967295" reads as -1 and "-2147483648" as the smallest value.

// Reads blanks, an optional '-', in base 16 an optional "0x" or "0X", then
// the digits of base from s[start]; value is 0 when there are none. Returns
// the index after the last character used (0 for a null s, start for a base
// of 0 or below).
int parseIntAt(const char* s, int start, int& value, int base);
int strToInt(const char* s, int base);
// Only digits (letters of either case) from the first character: no blanks,
// no sign.
int parseIntDigits(const char* s, int base);
// C literal conventions: "0x" hexadecimal, a leading 0 octal, else decimal.
// Only a lower-case x is a prefix.
int parseCInt(const char* s);
// A new heap text (delete[]) of value in base, digits 0..9 and A..Z: "0" for
// 0 in any base, empty for a base of 0 or below, and "************" when the
// digits would not fit (any value but 0 in base 1).
char* intToText(int value, int base);

// Optional blanks, '-', digits, '.' and fraction digits.
double strToReal(const char* s);
// The reverse of the printf money conversion: 1'234.50 reads as 1234.5.
double parseMoney(const char* s);
// A new heap date of day.month.year; parts that the text lacks stay today's.
// The caller owns the date.
HDate* parseDate(const char* s);
