#pragma once

// Character classes of every scanner in the library. They look at the
// unsigned byte value and know no locale: Cyrillic letters belong to none.

inline bool isSpace(int ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

inline bool isDigit(int ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  return c >= '0' && c <= '9';
}

inline bool isIdentStart(int ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

inline bool isHexDigit(int ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// 0..9 for the digits, 10..35 for the letters of either case, -1 otherwise.
inline int digitValue(int ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return -1;
}

// The digit of a value 0..35, NUL otherwise.
inline char digitChar(int value) {
  if (value >= 0 && value <= 9) return static_cast<char>('0' + value);
  if (value >= 10 && value <= 35) return static_cast<char>('A' + value - 10);
  return '\0';
}

// a..z to A..Z; every other byte, Cyrillic included, is unchanged.
inline char toUpperAscii(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }
// A..Z to a..z; every other byte is unchanged.
inline char toLowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }
